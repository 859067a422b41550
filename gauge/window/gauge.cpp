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
    if (worker.HasThread()) worker.wakeEvent.Set();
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
    if (worker.HasThread()) worker.wakeEvent.Set();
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
    }
    const QSize size = ClientSize();
    if (worker.HasThread()) worker.wakeEvent.Set();

    gaugeData->value = displayedValue;
    const double ratio = SurfaceRatio();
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
