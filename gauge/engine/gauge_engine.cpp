#include "gauge/engine/gauge_engine.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "gauge/model/easing.h"
#include "gauge/drawing/hook_gauge_parts.h"
#include "gauge/drawing/text_format.h"

GaugeEngine::GaugeEngine() : gaugeData(std::make_unique<HookGaugeData>()) {
    connect(&staleClock_, &StaleClock::Due, this, &GaugeEngine::ReviewStaleness);
}

GaugeEngine::~GaugeEngine() {
    Stop();
}

void GaugeEngine::SetTargetValue(double target) {
    SetMeasuredTarget(target, std::chrono::milliseconds(0));
}

void GaugeEngine::SetMeasuredTarget(double target, std::optional<std::chrono::milliseconds> age) {
    if (!std::isfinite(target)) return;
    ageUnknown_ = !age;
    staleClock_.Restart(age.value_or(std::chrono::milliseconds(0)));
    staleClock_.HoldStale(ageUnknown_);
    std::chrono::milliseconds staleAfter;
    {
        std::lock_guard lock(valueLock);
        staleAfter = staleAfter_;
    }
    // The state is decided before the target is stored: a frame between the two would show
    // an old height as live.
    const Staleness now = staleClock_.Now(staleAfter);
    // The target with the reading under valueLock, so that the zone reaches the same frame
    // as its target.
    ChangeReading([&](HookGaugeData& model) {
        targetValue = target;
        model.state = now.stale ? ReadingState::Stale : ReadingState::Live;
        model.hasValue = true;
        model.staleSeconds = !now.stale ? 0 : ageUnknown_ ? kUnknownStaleAge : now.ageSeconds;
        model.lostReason.clear();
        model.zone = ZoneOf(model.limits, target);
    });
    ReviewStaleness();
}

void GaugeEngine::SetLost(const QString& reason) {
    // As SetReadingState(Lost), with the reason in the same frame.
    staleClock_.HoldStale(false);
    ChangeReading([&](HookGaugeData& model) {
        model.state = ReadingState::Lost;
        model.staleSeconds = 0;
        model.lostReason = reason.toStdString();
    });
    ReviewStaleness();
}

void GaugeEngine::SetRange(double minValue, double maxValue) {
    if (!std::isfinite(minValue) || !std::isfinite(maxValue)) return;
    RequestModel([&](HookGaugeData& model) {
        model.minValue = minValue;
        model.maxValue = maxValue;
    });
}

void GaugeEngine::SetUnit(const QString& unit) {
    RequestModel([&](HookGaugeData& model) { model.unit = unit; });
}

void GaugeEngine::SetCaption(const QString& caption) {
    RequestModel([&](HookGaugeData& model) { model.caption = caption; });
}

QString GaugeEngine::Caption() const {
    std::lock_guard lock(valueLock);
    return requested_.caption;
}

bool GaugeEngine::SetLimits(const GaugeLimits& limits) {
    if (!LimitsProblem(limits).empty()) return false;
    ChangeReading([&](HookGaugeData& model) {
        model.limits = limits;
        model.zone = model.hasValue ? ZoneOf(limits, targetValue) : ReadingZone::Normal;
    });
    return true;
}

void GaugeEngine::SetStaleAfter(std::chrono::milliseconds staleAfter) {
    {
        std::lock_guard lock(valueLock);
        staleAfter_ = std::max(staleAfter, std::chrono::milliseconds(0));
    }
    ReviewStaleness();
}

void GaugeEngine::SetReadingState(ReadingState state) {
    if (state == ReadingState::Live) {
        staleClock_.Restart();
        ageUnknown_ = false;
    }
    staleClock_.HoldStale(state == ReadingState::Stale);
    ChangeReading([&](HookGaugeData& model) {
        model.state = state;
        model.staleSeconds = 0;
        model.lostReason.clear();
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
    return requested_.state;
}

void GaugeEngine::SetColors(platform::ARGB background, platform::ARGB text) {
    RequestModel([&](HookGaugeData& model) {
        model.backgroundColor = background;
        model.textColor = text;
    });
}

void GaugeEngine::SetFontFace(const QString& face) {
    RequestModel([&](HookGaugeData& model) { model.fontFace = face; });
}

void GaugeEngine::SetLabelStyle(const LabelStyle& style) {
    RequestModel([&](HookGaugeData& model) { model.labelStyle = style; });
}

void GaugeEngine::SetDecimals(int decimals) {
    RequestModel([&](HookGaugeData& model) { model.decimals = std::clamp(decimals, 0, 6); });
}

void GaugeEngine::SetWords(const ReadingWords& words) {
    RequestModel([&](HookGaugeData& model) { model.words = words; });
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
    return requested_.zone;
}

int GaugeEngine::StaleSeconds() const {
    std::lock_guard lock(valueLock);
    return requested_.staleSeconds;
}

void GaugeEngine::ChangeReading(const std::function<void(HookGaugeData&)>& change) {
    ReadingState stateBefore{};
    ReadingZone zoneBefore{};
    bool changed = false;
    RequestModel([&](HookGaugeData& model) {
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
        state = requested_.hasValue ? requested_.state : ReadingState::Waiting;
        staleAfter = staleAfter_;
        shownSeconds = requested_.staleSeconds;
    }
    if (state != ReadingState::Live && state != ReadingState::Stale) {
        staleClock_.Arm(std::nullopt);
        return;
    }
    const Staleness now = staleClock_.Now(staleAfter);
    // Every change of the model wakes the worker for a frame: only a new state or a new age
    // is one.
    if (!now.stale && state == ReadingState::Stale) {
        ChangeReading([](HookGaugeData& model) {
            model.state = ReadingState::Live;
            model.staleSeconds = 0;
        });
    } else if (now.stale && ageUnknown_) {
        // No age to count: nothing changes until the next target.
        if (state != ReadingState::Stale || shownSeconds != kUnknownStaleAge)
            ChangeReading([](HookGaugeData& model) {
                model.state = ReadingState::Stale;
                model.staleSeconds = kUnknownStaleAge;
            });
        staleClock_.Arm(std::nullopt);
        return;
    } else if (now.stale && (state != ReadingState::Stale || shownSeconds != now.ageSeconds)) {
        ChangeReading([&](HookGaugeData& model) {
            model.state = ReadingState::Stale;
            model.staleSeconds = now.ageSeconds;
        });
    }
    staleClock_.Arm(now.reviewIn);
}

void GaugeEngine::RequestModel(const std::function<void(HookGaugeData&)>& change) {
    {
        std::lock_guard lock(valueLock);
        change(requested_);
        modelChanged_ = true;
    }
    // Stored first: the frame that takes the wake reads the change.
    WakeWorker();
}

bool GaugeEngine::UpdateFrame() {
    started.store(true, std::memory_order_release);
    double target = 0;
    {
        std::lock_guard lock(valueLock);
        // Every change stored so far is drawn by this frame.
        worker.TakeWake();
        // The model is the worker's alone while it draws; a host's change is taken here.
        if (modelChanged_) {
            const double value = gaugeData->value;
            *gaugeData = requested_;
            gaugeData->value = value;
            modelChanged_ = false;
        }
        displayedValue =
            EaseStepWithin(displayedValue, targetValue, gaugeData->minValue, gaugeData->maxValue);
        target = targetValue;
    }
    // Once this frame shows the target with the latest model nothing is left to draw after
    // it, so the worker sleeps until a new target, model, size or ratio wakes it; until then
    // frames follow at the frame interval. The worker took its wake before this frame read
    // anything: a change stored since wakes it again.
    const bool moving = displayedValue != target;
    const QSize size = ClientSize();
    const double ratio = SurfaceRatio();

    gaugeData->value = displayedValue;
    const GaugeFrameInputs inputs = GaugeFrameInputs::Of(*gaugeData, size, ratio);
    if (shown_ && *shown_ == inputs) return moving;  // the picture on screen already

    HookGaugeValueBoxes boxes;
    HookGaugeLayer::DrawnFrame drawn;
    const bool made = layer_.DrawFrame(spare_, *gaugeData, size, ratio, &boxes,
                                       spareDrawn_ ? &*spareDrawn_ : nullptr, &drawn);
    spareDrawn_.reset();  // the slot holds the new frame now, or nothing
    if (!made) return moving;
    // Only the value moved: the old and new blocks and hooks, the ropes between them and the
    // value labels cover every pixel that differs. Anything else changes the whole picture.
    std::optional<QRegion> changed;
    if (shown_ && shown_->SameExceptValue(inputs))
        changed = RepaintRegion(shownBoxes_, boxes, QRect(QPoint(0, 0), size));
    {
        // A move that lands in one frame comes to rest too: the hook was at rest before it,
        // but on another value.
        const bool cameToRest =
            displayedValue == target && (!atRest_ || displayedValue != restedOn_);
        atRest_ = displayedValue == target;
        if (atRest_) restedOn_ = displayedValue;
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
    reading.lostReason =
        gaugeData->state == ReadingState::Lost ? gaugeData->lostReason : std::string();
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
    return moving;
}
