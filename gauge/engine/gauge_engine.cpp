#include "gauge/engine/gauge_engine.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "gauge/model/easing.h"
#include "gauge/drawing/hook_gauge_parts.h"
#include "gauge/drawing/text_format.h"

using Clock = std::chrono::steady_clock;

namespace {

// A timer counts in int milliseconds; a longer wait is taken in parts, each ending in a
// review that arms the next.
std::chrono::milliseconds TimerWait(std::chrono::milliseconds wait) {
    return std::min(wait, std::chrono::milliseconds(INT_MAX));
}

}  // namespace

GaugeEngine::GaugeEngine() : gaugeData(std::make_unique<HookGaugeData>()) {
    requestedModel_.minValue = gaugeData->minValue;
    requestedModel_.maxValue = gaugeData->maxValue;
    requestedModel_.unit = gaugeData->unit;
    requestedModel_.caption = gaugeData->caption;
    requestedModel_.backgroundColor = gaugeData->backgroundColor;
    requestedModel_.textColor = gaugeData->textColor;
    requestedModel_.fontFace = gaugeData->fontFace;
    requestedModel_.decimals = gaugeData->decimals;
    staleTimer_.setSingleShot(true);
    // A coarse timer may fire up to 5 % early, which at a stale time of minutes would show
    // a live reading as stale seconds before its time.
    staleTimer_.setTimerType(Qt::PreciseTimer);
    connect(&staleTimer_, &QTimer::timeout, this, &GaugeEngine::ReviewStaleness);
}

GaugeEngine::~GaugeEngine() {
    Stop();
}

void GaugeEngine::SetTargetValue(double target) {
    if (!std::isfinite(target)) return;
    lastTargetTime_ = Clock::now();
    staleByHost_ = false;
    // The target, the reading and the wake-up under valueLock, so a frame that resets the
    // wake event cannot slip between them, and the zone reaches the same frame as its target.
    ChangeReading([&](ModelLabels& model) {
        targetValue = target;
        model.state = ReadingState::Live;
        model.hasValue = true;
        model.staleSeconds = 0;
        model.zone = ZoneOf(model.limits, target);
    });
    ReviewStaleness();
}

void GaugeEngine::SetRange(double minValue, double maxValue) {
    if (!std::isfinite(minValue) || !std::isfinite(maxValue)) return;
    RequestModel([&](ModelLabels& model) {
        model.minValue = minValue;
        model.maxValue = maxValue;
    });
}

void GaugeEngine::SetUnit(const QString& unit) {
    RequestModel([&](ModelLabels& model) { model.unit = unit; });
}

void GaugeEngine::SetCaption(const QString& caption) {
    RequestModel([&](ModelLabels& model) { model.caption = caption; });
}

QString GaugeEngine::Caption() const {
    std::lock_guard lock(valueLock);
    return requestedModel_.caption;
}

bool GaugeEngine::SetLimits(const GaugeLimits& limits) {
    if (!LimitsProblem(limits).empty()) return false;
    ChangeReading([&](ModelLabels& model) {
        model.limits = limits;
        model.zone = model.hasValue ? ZoneOf(limits, targetValue) : ReadingZone::Normal;
    });
    return true;
}

void GaugeEngine::SetStaleAfter(std::chrono::milliseconds staleAfter) {
    {
        std::lock_guard lock(valueLock);
        requestedModel_.staleAfter = std::max(staleAfter, std::chrono::milliseconds(0));
    }
    ReviewStaleness();
}

void GaugeEngine::SetReadingState(ReadingState state) {
    if (state == ReadingState::Live) lastTargetTime_ = Clock::now();
    staleByHost_ = state == ReadingState::Stale;
    ChangeReading([&](ModelLabels& model) {
        model.state = state;
        model.staleSeconds = 0;
        switch (state) {
            case ReadingState::Waiting:
                model.hasValue = false;
                model.zone = ReadingZone::Normal;
                break;
            case ReadingState::Live:
                model.hasValue = true;
                model.zone = ZoneOf(model.limits, targetValue);
                break;
            case ReadingState::Stale:
            case ReadingState::Lost:
                break;
        }
    });
    ReviewStaleness();
}

ReadingState GaugeEngine::State() const {
    std::lock_guard lock(valueLock);
    return requestedModel_.state;
}

void GaugeEngine::SetColors(platform::ARGB background, platform::ARGB text) {
    RequestModel([&](ModelLabels& model) {
        model.backgroundColor = background;
        model.textColor = text;
    });
}

void GaugeEngine::SetFontFace(const QString& face) {
    RequestModel([&](ModelLabels& model) { model.fontFace = face; });
}

void GaugeEngine::SetDecimals(int decimals) {
    RequestModel([&](ModelLabels& model) { model.decimals = std::clamp(decimals, 0, 6); });
}

void GaugeEngine::OnFramePresented() {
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


ReadingZone GaugeEngine::Zone() const {
    std::lock_guard lock(valueLock);
    return requestedModel_.zone;
}

int GaugeEngine::StaleSeconds() const {
    std::lock_guard lock(valueLock);
    return requestedModel_.staleSeconds;
}

void GaugeEngine::ChangeReading(const std::function<void(ModelLabels&)>& change) {
    ReadingState stateBefore{};
    ReadingZone zoneBefore{};
    bool changed = false;
    RequestModel([&](ModelLabels& model) {
        stateBefore = model.state;
        zoneBefore = model.zone;
        change(model);
        changed = model.state != stateBefore || model.zone != zoneBefore;
    });
    // Outside the lock: a receiver may well ask the gauge about its reading.
    if (changed) emit ReadingChanged();
}

void GaugeEngine::ReviewStaleness() {
    ReadingState state;
    std::chrono::milliseconds staleAfter;
    int shownSeconds = 0;
    {
        std::lock_guard lock(valueLock);
        state = requestedModel_.state;
        staleAfter = requestedModel_.staleAfter;
        shownSeconds = requestedModel_.staleSeconds;
        if (!requestedModel_.hasValue) state = ReadingState::Waiting;
    }
    if (state != ReadingState::Live && state != ReadingState::Stale) {
        staleTimer_.stop();
        return;
    }
    const auto age = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() -
                                                                           lastTargetTime_);
    const bool stale = staleByHost_ || (staleAfter.count() > 0 && age >= staleAfter);
    if (!stale) {
        // Live, or live again: the stale time is off or longer than this reading's age.
        if (state == ReadingState::Stale) {
            ChangeReading([](ModelLabels& model) {
                model.state = ReadingState::Live;
                model.staleSeconds = 0;
            });
        }
        if (staleAfter.count() > 0)
            staleTimer_.start(TimerWait(staleAfter - age));
        else
            staleTimer_.stop();
        return;
    }
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(age);
    const int wholeSeconds = int(std::min<long long>(seconds.count(), 1'000'000'000));
    // Every change of the model wakes the worker for a frame: only a new age is one.
    if (state != ReadingState::Stale || shownSeconds != wholeSeconds) {
        ChangeReading([&](ModelLabels& model) {
            model.state = ReadingState::Stale;
            model.staleSeconds = wholeSeconds;
        });
    }
    // The next whole second of the age, when the label changes.
    staleTimer_.start(std::chrono::duration_cast<std::chrono::milliseconds>(seconds +
                                                                            std::chrono::seconds(1)) -
                      age);
}

void GaugeEngine::RequestModel(const std::function<void(ModelLabels&)>& change) {
    std::lock_guard lock(valueLock);
    change(requestedModel_);
    modelChanged_ = true;
    WakeWorker();
}

void GaugeEngine::UpdateFrame() {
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
            gaugeData->limits = requestedModel_.limits;
            gaugeData->state = requestedModel_.state;
            gaugeData->hasValue = requestedModel_.hasValue;
            gaugeData->staleSeconds = requestedModel_.staleSeconds;
            gaugeData->zone = requestedModel_.zone;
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

    HookGaugeValueBoxes boxes;
    HookGaugeLayer::DrawnFrame drawn;
    const bool made = layer_.DrawFrame(spare_, *gaugeData, size, ratio, &boxes,
                                       spareDrawn_ ? &*spareDrawn_ : nullptr, &drawn);
    spareDrawn_.reset();  // the slot holds the new frame now, or nothing
    if (!made) return;
    // Only the value moved: the old and new blocks and hooks, the ropes between them and the
    // value labels cover every pixel that differs. Anything else changes the whole picture.
    std::optional<QRegion> changed;
    if (shown_ && shown_->SameExceptValue(inputs))
        changed = RepaintRegion(shownBoxes_, boxes, QRect(QPoint(0, 0), size));
    {
        const bool cameToRest = displayedValue == target && !atRest_;
        atRest_ = displayedValue == target;
        std::lock_guard lock(handedOverLock_);
        if (!handedOver_) handedOver_.emplace();
        handedOver_->value = displayedValue;
        if (cameToRest) handedOver_->rests.push_back(displayedValue);
    }
    // The value as printed, with the label's decimals.
    GaugeReading reading{FormatLabelNumber(gaugeData->value, gaugeData->decimals).toDouble(),
                         gaugeData->minValue, gaugeData->maxValue, ValueText(*gaugeData)};
    // Without a value the reading cannot be live or stale yet; a source lost before its first
    // value is still lost.
    reading.state = !gaugeData->hasValue && gaugeData->state != ReadingState::Lost
                        ? ReadingState::Waiting
                        : gaugeData->state;
    reading.zone = gaugeData->zone;
    reading.staleSeconds = gaugeData->staleSeconds;
    HandOver(spare_, reading, changed);
    shown_ = inputs;
    shownBoxes_ = boxes;
    spareDrawn_ = std::exchange(frontDrawn_, drawn);
    // At rest nothing is drawn until the next change: the kept frame would only hold memory.
    // A frame handed out as a shared image is never drawn over.
    if (atRest_ || FramesShared()) {
        ReleaseSlot(spare_);
        spareDrawn_.reset();
    }
}
