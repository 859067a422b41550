#include "gauge/window/gauge.h"

#include <cmath>

#include "gauge/model/easing.h"
#include "gauge/drawing/hook_gauge_parts.h"

CGauge::CGauge() : gaugeData(std::make_unique<HookGaugeData>()) {
    requestedModel_.minValue = gaugeData->minValue;
    requestedModel_.maxValue = gaugeData->maxValue;
    requestedModel_.unit = gaugeData->unit;
    requestedModel_.caption = gaugeData->caption;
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

void CGauge::RequestModel(const std::function<void(ModelLabels&)>& change) {
    std::lock_guard lock(valueLock);
    change(requestedModel_);
    modelChanged_ = true;
    WakeWorker();
}

void CGauge::UpdateFrame() {
    started.store(true, std::memory_order_release);
    {
        std::lock_guard lock(valueLock);
        // The model is the worker's alone while it draws; a host's change is taken here.
        if (modelChanged_) {
            gaugeData->minValue = requestedModel_.minValue;
            gaugeData->maxValue = requestedModel_.maxValue;
            gaugeData->unit = requestedModel_.unit;
            gaugeData->caption = requestedModel_.caption;
            modelChanged_ = false;
        }
        displayedValue =
            EaseStepWithin(displayedValue, targetValue, gaugeData->minValue, gaugeData->maxValue);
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
    // The value as printed: "%.0f" rounds as nearbyint does.
    HandOver(back,
             GaugeReading{std::nearbyint(gaugeData->value), gaugeData->minValue,
                          gaugeData->maxValue, ValueLabelText(*gaugeData)},
             changed);
    shown_ = inputs;
    shownBoxes_ = boxes;
}
