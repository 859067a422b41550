#include "app/liftview_dlg.h"

#include <QKeyEvent>
#include <QLabel>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>

#include "app/about_dlg.h"
#include "app/dialog_logic.h"
#include "app/error_output.h"
#include "app/recorder/record_time.h"
#include "platform/desktop/maker_identity.h"
#include "platform/windows/control_takeover.h"
#include "platform/windows/window_menu.h"
#include "platform/windows/window_style.h"
#include "res/dialogs.h"
#include "res/icons.h"
#include "res/resource_ids.h"
#include "res/strings.h"

namespace {

// Position in the target cycle: lives as long as the process and is shared by every
// dialog, so a second dialog would go on where the first stopped.
std::uint32_t valueIndex = 0;

}  // namespace

CLiftviewDlg::CLiftviewDlg()
    : TemplateDialog(res::MainDialogTemplate(), &res::LoadAppIcon),
      icon(res::LoadAppIcon(res::kMainIcon)) {}

CLiftviewDlg::CLiftviewDlg(const AlarmSettings& alarms)
    : TemplateDialog(res::AlarmDialogTemplate(), &res::LoadAppIcon),
      icon(res::LoadAppIcon(res::kMainIcon)),
      alarms_(std::make_unique<app::AlarmPanel>(alarms.rules, alarms.sound, alarms.outputs)) {
    // Stale comes from the gauge's own clock: the alarms learn of it here.
    connect(&gauge, &CGauge::ReadingChanged, this, &CLiftviewDlg::FollowAlarms);
}

// The gauge member stops its worker in its own destructor, before anything it uses goes;
// the live feed, declared after it, stops its reader before that.
CLiftviewDlg::~CLiftviewDlg() {
    // The alarms go before the gauge: nothing the gauge still says may reach them.
    disconnect(&gauge, nullptr, this, nullptr);
}

void CLiftviewDlg::SetGaugeModel(double minValue, double maxValue, const QString& unit,
                                 const QString& caption) {
    gauge.SetRange(minValue, maxValue);
    gauge.SetUnit(unit);
    gauge.SetCaption(caption);
    unit_ = unit;
}

void CLiftviewDlg::SetGaugeLimits(const GaugeLimits& limits) { gauge.SetLimits(limits); }

void CLiftviewDlg::UseLiveInput(std::unique_ptr<platform::FollowedSource> source,
                                bool endWithInput, std::chrono::milliseconds staleAfter) {
    endWithInput_ = endWithInput;
    // Nothing has been read yet: the gauge must not show its resting value as a reading.
    gauge.SetReadingState(ReadingState::Waiting);
    gauge.SetStaleAfter(staleAfter);
    app::LiveFeed::Sinks sinks;
    sinks.target = [this](double height) { SetTarget(height); };
    sinks.ended = [this] { OnLiveInputEnded(); };
    // A named pipe's writer that closes is not a lost source: `echo N > PIPE` closes after
    // every height. The next writer goes on; a pipe that stays silent turns stale.
    sinks.message = [](const std::string& text) { app::ReportLine(text); };
    liveFeed_ = std::make_unique<app::LiveFeed>(std::move(source), std::move(sinks),
                                                app::kHandOverIntervalMs);
}

void CLiftviewDlg::UseNetworkInput(const app::NetworkInput& input,
                                   std::chrono::milliseconds staleAfter) {
    app::ReadingFeed::Sinks sinks;
    sinks.target = [this](const app::MeasuredHeight& height) {
        SetTarget(height.height, app::AgeOf(height, std::chrono::system_clock::now()));
    };
    // The alarms hear of it through the gauge's reading change.
    sinks.lost = [this](const app::FeedFault& fault) {
        const QString words = app::FaultWords(fault);
        lostReason_ = words.toStdString();
        gauge.SetLost(words);
    };
    sinks.message = [](const std::string& text) { app::ReportLine(text); };
    readingFeed_ = std::make_unique<app::ReadingFeed>(std::move(sinks), app::kHandOverIntervalMs);
    networkSource_ = app::MakeNetworkSource(input, *readingFeed_);
    gauge.SetReadingState(ReadingState::Waiting);
    // A broker that stays connected while the crane stops publishing turns stale, as a
    // silent pipe does.
    gauge.SetStaleAfter(staleAfter);
}

void CLiftviewDlg::UseRecorder(const app::RecordOptions& options,
                               const app::RecordedSettings& settings) {
    recorder_ = std::make_unique<app::Recorder>(options, unit_.toStdString(), settings);
    connect(&gauge, &CGauge::ReadingChanged, this, &CLiftviewDlg::RecordReading);
    connect(recorder_.get(), &app::Recorder::StatusChanged, this,
            &CLiftviewDlg::ShowRecordingStatus);
    if (alarms_)
        connect(alarms_.get(), &app::AlarmPanel::Changed, this,
                [this] { recorder_->Alarms(alarms_->Tracker().alarms); });
}

void CLiftviewDlg::UseReplay(std::unique_ptr<app::ReplayPlayer> player) {
    replay_ = std::move(player);
    gauge.SetReadingState(ReadingState::Waiting);
    connect(replay_.get(), &app::ReplayPlayer::Changed, this, &CLiftviewDlg::ShowReplay);
    // The recording runs once the intro is over.
    connect(&gauge, &CGauge::Started, replay_.get(), [this] { replay_->Start(); });
}

namespace {

std::optional<double> SettingNumber(const std::map<std::string, std::string>& settings,
                                    const char* name) {
    const auto it = settings.find(name);
    if (it == settings.end()) return std::nullopt;
    bool ok = false;
    const double value = QString::fromStdString(it->second).toDouble(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

// The alarms standing in a replay, in the window's words.
QString ReplayAlarms(const std::map<std::string, std::string>& alarms) {
    QStringList words;
    if (alarms.count("limit")) words << QStringLiteral("超限");
    if (alarms.count("sensor")) words << QStringLiteral("传感器");
    if (alarms.count("warning")) words << QStringLiteral("预警");
    return words.isEmpty() ? QString() : QStringLiteral("  报警：") + words.join(QLatin1Char(' '));
}

}  // namespace

void CLiftviewDlg::ShowReplay() {
    const recorder::ShownAt& shown = replay_->Shown();
    const std::int64_t position = replay_->Position();
    if (shown.settings != replaySettings_ && !shown.settings.empty()) {
        replaySettings_ = shown.settings;
        const auto& s = shown.settings;
        gauge.SetRange(SettingNumber(s, "min").value_or(0), SettingNumber(s, "max").value_or(100));
        if (s.count("unit")) gauge.SetUnit(QString::fromStdString(s.at("unit")));
        if (s.count("caption")) gauge.SetCaption(QString::fromStdString(s.at("caption")));
        gauge.SetLimits({SettingNumber(s, "lower-limit"), SettingNumber(s, "lower-warning"),
                         SettingNumber(s, "upper-warning"), SettingNumber(s, "upper-limit")});
        gauge.SetStaleAfter(std::chrono::milliseconds(
            std::int64_t(SettingNumber(s, "stale-after").value_or(0) * 1000)));
    }
    // The gauge is told only what changed: each call would start its clocks afresh.
    const auto now = std::make_tuple(shown.height, shown.state, shown.reason);
    if (now != replayShown_) {
        replayShown_ = now;
        if (shown.height) {
            const auto age = std::chrono::milliseconds(position - shown.heightMs);
            gauge.SetMeasuredTarget(*shown.height, shown.state == "stale"
                                                       ? age
                                                       : std::chrono::milliseconds(0));
        }
        if (shown.state == "lost")
            gauge.SetLost(QString::fromStdString(shown.reason));
        else if (shown.state == "waiting")
            gauge.SetReadingState(ReadingState::Waiting);
    }
    if (!replayMark_) return;
    const auto& clock = replay_->Clock();
    replayMark_->setText(
        QStringLiteral("回放  ") +
        QString::fromStdString(recorder::IsoTime(position, recorder::TimeZoneChoice::Local))
            .left(19)
            .replace(QLatin1Char('T'), QLatin1Char(' ')) +
        QStringLiteral("  ×%1").arg(clock.Speed()) +
        (clock.Paused() ? QStringLiteral("  暂停") : QString()) + ReplayAlarms(shown.alarms));
}

void CLiftviewDlg::RecordReading() {
    if (recorder_)
        recorder_->Reading(gauge.State(), gauge.Zone(), lastHeight_,
                           gauge.State() == ReadingState::Lost ? lostReason_ : std::string());
}

void CLiftviewDlg::ShowRecordingStatus() {
    if (!recordNotice_ || !recorder_) return;
    const QString notice = app::RecordingNotice(recorder_->Status());
    recordNotice_->setText(notice);
    recordNotice_->setVisible(!notice.isEmpty());
    if (!notice.isEmpty()) recordNotice_->raise();
}

void CLiftviewDlg::SetTarget(double height, std::optional<std::chrono::milliseconds> age) {
    if (std::isfinite(height)) lastHeight_ = height;
    // The height is written before what it brings about (a state, a zone, an alarm).
    if (recorder_ && std::isfinite(height)) recorder_->Height(height);
    gauge.SetMeasuredTarget(height, age);
    RecordReading();
    FollowAlarms();
}

void CLiftviewDlg::FollowAlarms() {
    if (!alarms_) return;
    const ReadingState state = gauge.State();
    alarms_->Follow({state == ReadingState::Waiting ? std::nullopt : lastHeight_, state});
}

void CLiftviewDlg::OnLiveInputEnded() {
    if (endWithInput_) {
        EndDialog(platform::kIdOk);
        return;
    }
    std::string where = "where it was";
    if (const std::optional<double> height = liveFeed_->LastHeight()) {
        char text[32];
        const auto [end, ec] = std::to_chars(text, text + sizeof text, *height);
        where = "at " + std::string(text, ec == std::errc() ? end : text) + " " +
                unit_.toStdString();
    }
    const QString words = app::FaultWords({app::FaultKind::InputEnded});
    lostReason_ = words.toStdString();
    gauge.SetLost(words);
    app::ReportLine(liveFeed_->SourceName() + " has ended; the hook stays " + where);
}

void CLiftviewDlg::DoDataExchange() {
    platform::TakeOverControl(*this, res::kWebLink, webLink, [this] { webLink.AttachToWindow(); });
    platform::TakeOverControl(*this, res::kMailLink, mailLink,
                              [this] { mailLink.AttachToWindow(); });
    if (alarms_) platform::TakeOverControl(*this, res::kAlarmBanner, alarms_->Banner());
}

QLabel* CLiftviewDlg::FootStrip(const QString& name, const QColor& background,
                                const QColor& text) {
    // Over the window's foot, across its width: seen at once, covering no gauge.
    auto* strip = new QLabel(this);
    strip->setObjectName(name);
    strip->setAlignment(Qt::AlignCenter);
    strip->setAutoFillBackground(true);
    QPalette palette = strip->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    strip->setPalette(palette);
    const int stripHeight = strip->fontMetrics().height() + 6;
    strip->setGeometry(0, height() - stripHeight, width(), stripHeight);
    return strip;
}

bool CLiftviewDlg::OnInitDialog() {
    TemplateDialog::OnInitDialog();

    windowMenu_ = new platform::WindowMenu(
        *this, [this](unsigned command) { OnSysCommand(command, 0); });
    app::AppendAboutEntry(*windowMenu_, res::LoadResourceString(res::kAboutMenuText));

    setWindowIcon(icon);

    webLink.SetLink(QStringLiteral("http://") + platform::WebHostName(), platform::WebHostName());
    mailLink.SetLink(QStringLiteral("mailto:") + platform::MailAddress(),
                     platform::MailAddress());

    targetValues.insert(targetValues.end(), app::kTargetCycle.begin(), app::kTargetCycle.end());

    // Without the placeholder the gauge gets an empty rectangle and shows nothing.
    const QWidget* placeholder = GetDlgItem(res::kGaugePlaceholder);
    const QRect rect = placeholder ? placeholder->geometry() : QRect();
    gauge.CreateGauge(this, rect, app::kGaugeControlId);

    if (recorder_) {
        recordNotice_ = FootStrip(QStringLiteral("recordingNotice"), QColor(0xFF, 0xD8, 0x00),
                                  Qt::black);
        recordNotice_->hide();
        ShowRecordingStatus();
        RecordReading();
    }

    if (replay_) {
        replayMark_ = FootStrip(QStringLiteral("replayMark"), QColor(0x1E, 0x5A, 0xA8), Qt::white);
        replayMark_->setText(QStringLiteral("回放"));
        replayMark_->show();
    }

    if (liveFeed_)
        liveFeed_->Start();
    else if (networkSource_)
        networkSource_->Start();
    else if (!replay_)
        SetTimer(app::kCycleTimerId, app::kCycleTimerPeriodMs);
    return true;
}

void CLiftviewDlg::OnSysCommand(unsigned command, long long lParam) {
    (void)lParam;
    if (app::IsAboutCommand(command)) {
        CAboutDlg about;
        about.DoModal();
        return;
    }
    DefaultSysCommand(command);
}

void CLiftviewDlg::OnDestroy() {
    TemplateDialog::OnDestroy();
    KillTimer(app::kCycleTimerId);
    if (liveFeed_) liveFeed_->Stop();
    if (networkSource_) networkSource_->Stop();
    // The stop event goes last, after every height the sources brought.
    recorder_.reset();
}

void CLiftviewDlg::DestroyChildren() { gauge.OnDestroy(); }

void CLiftviewDlg::OnTimer(unsigned id) {
    if (const auto target = app::NextTarget(id, gauge.HasStarted(), valueIndex, targetValues))
        SetTarget(*target);
    TemplateDialog::OnTimer(id);
}

void CLiftviewDlg::OnCommand(int id) {
    if (!alarms_) return;
    if (id == res::kAcknowledgeButton) alarms_->Acknowledge();
    if (id == res::kSilenceButton) alarms_->Silence();
}

void CLiftviewDlg::keyPressEvent(QKeyEvent* event) {
    if (replay_ && replay_->HandleKey(*event)) return;
    if (alarms_ && alarms_->HandleKey(*event)) return;
    TemplateDialog::keyPressEvent(event);
}
