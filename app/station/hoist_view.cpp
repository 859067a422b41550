#include "app/station/hoist_view.h"

#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/error_output.h"
#include "app/live_input/feed_fault.h"

namespace app {
namespace {

// Legible on a 7" panel at arm's length.
constexpr int kBannerTextPixels = 15;

GaugeLimits Scaled(const GaugeLimits& limits, double factor) {
    const auto scale = [factor](const std::optional<double>& value) -> std::optional<double> {
        return value ? std::optional(*value * factor) : std::nullopt;
    };
    return {scale(limits.lowerLimit), scale(limits.lowerWarning), scale(limits.upperWarning),
            scale(limits.upperLimit)};
}

}  // namespace

HoistView::HoistView(HoistRun run, QWidget* parent) : QWidget(parent), run_(std::move(run)) {
    shownUnit_ = QString::fromStdString(run_.model.unit);
    if (run_.shownUnits) {
        // The site file has checked that the source's unit is one of the two.
        const LengthUnit source = LengthUnitNamed(run_.model.unit).value_or(LengthUnit::Metre);
        shownPerSource_ = ConvertLength(1, source, *run_.shownUnits);
        shownUnit_ = QString::fromUtf8(LengthUnitText(*run_.shownUnits).data());
    }
    gauge_.SetRange(Shown(run_.model.minValue), Shown(run_.model.maxValue));
    gauge_.SetUnit(shownUnit_);
    gauge_.SetCaption(QString::fromStdString(run_.model.caption));
    gauge_.SetLimits(Scaled(run_.limits, shownPerSource_));
    if (run_.decimals) gauge_.SetDecimals(*run_.decimals);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    if (run_.alarmsCanRise) {
        alarms_ = std::make_unique<AlarmPanel>(
            AlarmRules{run_.limits, run_.alarms.hysteresis, run_.alarms.staleIsAlarm},
            run_.alarms.sound, AlarmOutputs{run_.alarms.topic, run_.alarms.onAlarm});
        // Stale comes from the gauge's own clock: the alarms learn of it here.
        connect(&gauge_, &CGauge::ReadingChanged, this, &HoistView::FollowAlarms);
    }
    if (run_.network) UseNetworkInput();
}

HoistView::~HoistView() {
    // The alarms go before the gauge: nothing the gauge still says may reach them.
    disconnect(&gauge_, nullptr, this, nullptr);
    Stop();
    gauge_.OnDestroy();
}

double HoistView::Shown(double height) const {
    return run_.shownUnits ? height * shownPerSource_ : height;
}

void HoistView::Start() {
    if (started_) return;
    started_ = true;
    const QSize size = this->size().expandedTo(QSize(1, 1));
    gauge_.CreateGauge(this, QRect(QPoint(0, 0), size), 1000);
    auto* box = static_cast<QVBoxLayout*>(layout());
    box->addWidget(&gauge_, 1);
    if (alarms_) {
        // The banner draws its headline a third larger than its font's pixel size, and its
        // two lines (alarm and keys) in a height of its own: the gauge above it never
        // shrinks when an alarm rises.
        AlarmBanner& banner = alarms_->Banner();
        QFont font = banner.font();
        font.setPixelSize(kBannerTextPixels);
        banner.setFont(font);
        banner.setFixedHeight(kBannerTextPixels * 7 / 2);
        box->addWidget(&banner);
    }
    if (run_.input) UseLiveInput();
}

void HoistView::Stop() {
    if (liveFeed_) liveFeed_->Stop();
}

void HoistView::SetLook(const HoistLook& look) {
    gauge_.SetColors(look.background.rgba(), look.text.rgba());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, look.background);
    palette.setColor(QPalette::WindowText, look.text);
    setPalette(palette);
}

void HoistView::UseLiveInput() {
    // Nothing has been read yet: the gauge must not show its resting value as a reading.
    gauge_.SetReadingState(ReadingState::Waiting);
    gauge_.SetStaleAfter(run_.staleAfter);
    LiveFeed::Sinks sinks;
    sinks.target = [this](double height) { SetTarget(height, std::chrono::milliseconds(0)); };
    sinks.ended = [this] { OnLiveInputEnded(); };
    sinks.message = [](const std::string& text) { ReportLine(text); };
    liveFeed_ =
        std::make_unique<LiveFeed>(std::move(run_.input), std::move(sinks), kHandOverIntervalMs);
    liveFeed_->Start();
}

void HoistView::UseNetworkInput() {
    ReadingFeed::Sinks sinks;
    sinks.target = [this](const MeasuredHeight& height) {
        SetTarget(height.height, AgeOf(height, std::chrono::system_clock::now()));
    };
    sinks.lost = [this](const FeedFault& fault) { gauge_.SetLost(FaultWords(fault)); };
    sinks.message = [](const std::string& text) { ReportLine(text); };
    readingFeed_ = std::make_unique<ReadingFeed>(std::move(sinks), kHandOverIntervalMs);
    gauge_.SetReadingState(ReadingState::Waiting);
    // A broker that stays connected while the crane stops publishing turns stale, as a
    // silent pipe does.
    gauge_.SetStaleAfter(run_.staleAfter);
}

void HoistView::OnLiveInputEnded() {
    if (run_.exitAtEof) {
        emit InputEnded();
        return;
    }
    gauge_.SetLost(FaultWords({FaultKind::InputEnded}));
    ReportLine(liveFeed_->SourceName() + " (" + run_.model.caption + ") has ended");
}

void HoistView::SetTarget(double height, std::optional<std::chrono::milliseconds> age) {
    if (std::isfinite(height)) lastHeight_ = height;
    gauge_.SetMeasuredTarget(Shown(height), age);
    FollowAlarms();
}

void HoistView::FollowAlarms() {
    if (!alarms_) return;
    const ReadingState state = gauge_.State();
    alarms_->Follow({state == ReadingState::Waiting ? std::nullopt : lastHeight_, state});
}

}  // namespace app
