#include "gauge/window/gauge.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "gauge/model/easing.h"
#include "gauge/drawing/hook_gauge_parts.h"

CGauge::CGauge() : gaugeData(std::make_unique<HookGaugeData>()) {
    requestedModel_.minValue = gaugeData->minValue;
    requestedModel_.maxValue = gaugeData->maxValue;
    requestedModel_.unit = gaugeData->unit;
    requestedModel_.caption = gaugeData->caption;
    requestedModel_.backgroundColor = gaugeData->backgroundColor;
    requestedModel_.textColor = gaugeData->textColor;
    requestedModel_.fontFace = gaugeData->fontFace;
    requestedModel_.decimals = gaugeData->decimals;
    setAccessibleName(gaugeData->caption);
}

CGauge::~CGauge() {
    OnDestroy();
}

void CGauge::SetTargetValue(double target) {
    if (!std::isfinite(target)) return;
    // Stored and signalled under valueLock, so a frame that resets the wake event cannot
    // slip between the two.
    std::lock_guard lock(valueLock);
    targetValue = target;
    requestedModel_.state = ReadingState::Live;
    WakeWorker();
}

void CGauge::SetRange(double minValue, double maxValue) {
    if (!std::isfinite(minValue) || !std::isfinite(maxValue)) return;
    RequestModel([&](ModelLabels& model) {
        model.minValue = minValue;
        model.maxValue = maxValue;
    });
}

void CGauge::SetUnit(const QString& unit) {
    RequestModel([&](ModelLabels& model) { model.unit = unit; });
}

void CGauge::SetCaption(const QString& caption) {
    RequestModel([&](ModelLabels& model) { model.caption = caption; });
    setAccessibleName(caption);
}

bool CGauge::SetLimits(const GaugeLimits& limits) {
    if (!LimitsProblem(limits).empty()) return false;
    RequestModel([&](ModelLabels& model) { model.limits = limits; });
    return true;
}

void CGauge::SetStaleAfter(std::chrono::milliseconds staleAfter) {
    RequestModel([&](ModelLabels& model) { model.staleAfter = staleAfter; });
}

void CGauge::SetReadingState(ReadingState state) {
    RequestModel([&](ModelLabels& model) { model.state = state; });
}

ReadingState CGauge::State() const {
    std::lock_guard lock(valueLock);
    return requestedModel_.state;
}

void CGauge::SetColors(platform::ARGB background, platform::ARGB text) {
    RequestModel([&](ModelLabels& model) {
        model.backgroundColor = background;
        model.textColor = text;
    });
}

void CGauge::SetFontFace(const QString& face) {
    RequestModel([&](ModelLabels& model) { model.fontFace = face; });
}

void CGauge::SetDecimals(int decimals) {
    RequestModel([&](ModelLabels& model) { model.decimals = std::clamp(decimals, 0, 6); });
}

void CGauge::OnFramePresented() {
    std::optional<HandedOverValues> frames;
    {
        std::lock_guard lock(handedOverLock_);
        frames = std::exchange(handedOver_, std::nullopt);
    }
    if (!frames) return;  // intro frames
    if (!std::exchange(startReported_, true)) emit Started();
    if (frames->value != shownValue_) {
        shownValue_ = frames->value;
        emit ValueShown(shownValue_);
    }
    for (double rest : frames->rests) emit TargetReached(rest);
}

void CGauge::RequestModel(const std::function<void(ModelLabels&)>& change) {
    std::lock_guard lock(valueLock);
    change(requestedModel_);
    modelChanged_ = true;
    WakeWorker();
}

void CGauge::UpdateFrame() {
    started.store(true, std::memory_order_release);
    double target = 0;
    {
        std::lock_guard lock(valueLock);
        // The model is the worker's alone while it draws; a host's change is taken here.
        if (modelChanged_) {
            gaugeData->minValue = requestedModel_.minValue;
            gaugeData->maxValue = requestedModel_.maxValue;
            gaugeData->unit = requestedModel_.unit;
            gaugeData->caption = requestedModel_.caption;
            gaugeData->backgroundColor = requestedModel_.backgroundColor;
            gaugeData->textColor = requestedModel_.textColor;
            gaugeData->fontFace = requestedModel_.fontFace;
            gaugeData->decimals = requestedModel_.decimals;
            modelChanged_ = false;
        }
        displayedValue =
            EaseStepWithin(displayedValue, targetValue, gaugeData->minValue, gaugeData->maxValue);
        target = targetValue;
        // This frame shows the target with the latest model: nothing is left to draw after
        // it, so the worker sleeps until a new target, model, size or ratio wakes it. Until
        // then the event stays set and frames follow at the frame interval. Decided under
        // valueLock, with the values it rests on, so a target set after the decision wakes
        // the worker again.
        if (displayedValue == targetValue && worker.HasThread()) worker.wakeEvent.Reset();
    }
    // Read after the decision to sleep: a resize or ratio change stored later wakes the
    // worker again (WakeWorker), one stored earlier is drawn by this frame.
    const QSize size = ClientSize();
    const double ratio = SurfaceRatio();

    gaugeData->value = displayedValue;
    const GaugeFrameInputs inputs = GaugeFrameInputs::Of(*gaugeData, size, ratio);
    if (shown_ && *shown_ == inputs) return;  // the picture on screen already

    BitmapSlot back;
    HookGaugeValueBoxes boxes;
    if (!layer_.DrawFrame(back, *gaugeData, size, ratio, &boxes)) return;
    // Only the value moved: the old and new ropes, hook and value label cover every pixel
    // that differs. Anything else changes the whole picture.
    std::optional<QRect> changed;
    if (shown_ && shown_->SameExceptValue(inputs))
        changed = RepaintRect(shownBoxes_, boxes, QRect(QPoint(0, 0), size));
    {
        const bool cameToRest = displayedValue == target && !atRest_;
        atRest_ = displayedValue == target;
        std::lock_guard lock(handedOverLock_);
        if (!handedOver_) handedOver_.emplace();
        handedOver_->value = displayedValue;
        if (cameToRest) handedOver_->rests.push_back(displayedValue);
    }
    // The value as printed: "%.0f" rounds as nearbyint does.
    HandOver(back,
             GaugeReading{std::nearbyint(gaugeData->value), gaugeData->minValue,
                          gaugeData->maxValue, ValueLabelText(*gaugeData)},
             changed);
    shown_ = inputs;
    shownBoxes_ = boxes;
}
