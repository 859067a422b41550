#include "app/liftview_dlg.h"

#include <QKeyEvent>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>

#include "app/about_dlg.h"
#include "app/dialog_logic.h"
#include "app/error_output.h"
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
    sinks.lost = [this](const app::FeedFault& fault) { gauge.SetLost(app::FaultWords(fault)); };
    sinks.message = [](const std::string& text) { app::ReportLine(text); };
    readingFeed_ = std::make_unique<app::ReadingFeed>(std::move(sinks), app::kHandOverIntervalMs);
    networkSource_ = app::MakeNetworkSource(input, *readingFeed_);
    gauge.SetReadingState(ReadingState::Waiting);
    // A broker that stays connected while the crane stops publishing turns stale, as a
    // silent pipe does.
    gauge.SetStaleAfter(staleAfter);
}

void CLiftviewDlg::SetTarget(double height, std::optional<std::chrono::milliseconds> age) {
    if (std::isfinite(height)) lastHeight_ = height;
    gauge.SetMeasuredTarget(height, age);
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
    gauge.SetLost(app::FaultWords({app::FaultKind::InputEnded}));
    app::ReportLine(liveFeed_->SourceName() + " has ended; the hook stays " + where);
}

void CLiftviewDlg::DoDataExchange() {
    platform::TakeOverControl(*this, res::kWebLink, webLink, [this] { webLink.AttachToWindow(); });
    platform::TakeOverControl(*this, res::kMailLink, mailLink,
                              [this] { mailLink.AttachToWindow(); });
    if (alarms_) platform::TakeOverControl(*this, res::kAlarmBanner, alarms_->Banner());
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

    if (liveFeed_)
        liveFeed_->Start();
    else if (networkSource_)
        networkSource_->Start();
    else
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
    if (alarms_ && alarms_->HandleKey(*event)) return;
    TemplateDialog::keyPressEvent(event);
}
