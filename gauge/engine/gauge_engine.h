// The hook-height gauge's engine: a frame engine that, once its intro is over, eases its
// displayed value one step toward the target at every frame and draws a complete hook gauge
// frame; it keeps the reading's state with its stale time. It needs no widget: the gauge
// window (CGauge) presents it, and so can any other presentation.
//
// Host side (owner's thread): SetTargetValue hands it a new target, HasStarted tells whether
// the intro is over, SetRange, SetUnit and SetCaption change what the frames print. Start and
// teardown are those of FrameEngine.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "gauge/engine/frame_engine.h"
#include "gauge/engine/stale_clock.h"
#include "gauge/model/frame_inputs.h"
#include "gauge/drawing/hook_gauge_boxes.h"
#include "gauge/model/hook_gauge_data.h"
#include "gauge/model/reading.h"
#include "gauge/drawing/hook_gauge_layer.h"

class GaugeEngine : public FrameEngine {
    Q_OBJECT

public:
    GaugeEngine();
    // Stops the worker before the model it draws from goes away.
    ~GaugeEngine() override;

    // Stores the target and wakes the worker; the reading becomes live, its zone that of
    // the target, and the stale time starts again. Non-finite targets (NaN, infinities) are
    // ignored: the easing could never reach them and the display would freeze for good.
    void SetTargetValue(double target);
    // A target measured `age` ago (the payload said when), or of unknown age (nullopt: a
    // broker's retained message). A target already older than the stale time is stale from
    // its first frame; one of unknown age is stale ("age unknown") until the next target.
    // Neither is ever drawn live in between.
    void SetMeasuredTarget(double target, std::optional<std::chrono::milliseconds> age);
    // Whether the first animation frame has begun (the intro is over).
    bool HasStarted() const { return started.load(std::memory_order_acquire); }

    // The model's range, unit and caption. Stored for the worker, which takes them at its
    // next frame, and the worker is woken, so a settled gauge shows them too. Non-finite
    // limits are ignored, like non-finite targets. May be called before Start.
    void SetRange(double minValue, double maxValue);
    void SetUnit(const QString& unit);
    void SetCaption(const QString& caption);
    // The caption last set (the model's default before). Owner's thread.
    QString Caption() const;

    // The reading's thresholds. Limits with a problem (LimitsProblem) are refused: nothing
    // changes and false is returned.
    bool SetLimits(const GaugeLimits& limits);
    // How long a reading stays live without a new target; zero (the default) never stales.
    // Counted from the last target, also when set while a reading is live or stale.
    void SetStaleAfter(std::chrono::milliseconds staleAfter);
    // The host's word on the reading: Waiting (no value yet) or Lost (the source is gone);
    // either stops the stale time. Live follows from SetTargetValue, Stale from the stale
    // time; given here, Live starts the stale time afresh, and Stale holds until the next
    // target, with the age since the last one. The default is Live.
    void SetReadingState(ReadingState state);
    ReadingState State() const;
    // Lost, with why in a few words of the program's language; they follow the state's words
    // on the value label and in the description. Cleared by the next target or state.
    void SetLost(const QString& reason);
    // The zone of the latest target against the limits (Normal without a value).
    ReadingZone Zone() const;
    // The age of a stale reading in whole seconds (0 in any other state).
    int StaleSeconds() const;

    // How the frames look: the background and text colours and the labels' face, and the
    // digits after the decimal point of the value label. The program keeps the defaults
    // (the button face, black, Tahoma, whole numbers). Stored like the model.
    void SetColors(platform::ARGB background, platform::ARGB text);
    void SetFontFace(const QString& face);
    void SetLabelStyle(const LabelStyle& style);
    void SetDecimals(int decimals);
    // The words the value label prints for the reading's state and zone (the program's own
    // by default). Stored like the model: the worker prints the copy it takes.
    void SetWords(const ReadingWords& words);

    // Owner's thread: the displayed value of the last frame on screen (0 before any).
    double ShownValue() const { return shownValue_; }

    // How many frames were drawn over the frame before last rather than a new copy of the
    // layer (for tests and benchmarks; read while no frame is drawn).
    int FramesDrawnOver() const { return layer_.FramesDrawnOver(); }

signals:
    // Owner's thread: the reading's state or zone has changed (Stale comes from the stale time,
    // so the host learns of it here).
    void ReadingChanged();
    // Owner's thread, from the frames as they are presented (never from polling):
    // the intro is over and the first gauge frame is on screen; once.
    void Started();
    // the displayed value of the frame on screen has changed; at most once per frame
    // presented, never while the hook rests.
    void ValueShown(double value);
    // the hook has come to rest on its target; once each time it settles.
    void TargetReached(double value);

protected:
    // Worker thread: marks the gauge started, eases the displayed value one step and, when
    // the frame would differ from the one on screen (another value, size, ratio or model),
    // draws it at the client size and hands it over with the area it changes. While the
    // hook moves the worker stays awake, a frame per frame interval; the frame that lands
    // on the target lets it sleep, so a settled gauge costs no wake-up until something
    // changes.
    bool UpdateFrame() override;
    void OnFramePresented() override;

    // Guards the target and displayed values and the host's requested model, between the
    // host's setters and the frame step that takes them.
    mutable std::mutex valueLock;
    double targetValue = 0;  // guarded by valueLock
    // Written by the worker under valueLock; being its only writer, the worker may read it
    // without the lock.
    double displayedValue = 0;
    // Set by the worker, read by the owner's thread.
    std::atomic<bool> started{false};
    std::unique_ptr<HookGaugeData> gaugeData;  // worker only, once the worker runs

private:
    // What the host last asked the frames to show (everything but the value), guarded by
    // valueLock: written by the host, copied whole into gaugeData by the worker at the top
    // of a frame when it has changed.
    HookGaugeData requested_;
    std::chrono::milliseconds staleAfter_{0};  // guarded by valueLock
    bool modelChanged_ = false;                // guarded by valueLock
    bool ageUnknown_ = false;  // owner's thread: the last target's age is not known
    void RequestModel(const std::function<void(HookGaugeData&)>& change);
    // RequestModel for the reading's fields; emits ReadingChanged when the state or the
    // zone changed. Owner's thread.
    void ChangeReading(const std::function<void(HookGaugeData&)>& change);
    // Brings the state of a reading with a value up to the clock: live until the stale
    // time after the last target, stale after it, and arms the clock for the next change.
    // Owner's thread.
    void ReviewStaleness();

    StaleClock staleClock_;  // owner's thread only

    // Worker only: the frames' cached layer, and the inputs and value boxes of the frame
    // on screen.
    HookGaugeLayer layer_;
    // Worker only. While the hook moves, the frame before the one on screen is kept and
    // the next frame drawn over it, put back to the layer only where it was drawn on, not
    // over a new copy of the whole layer; let go when the gauge comes to rest. What the
    // front and the kept frame hold, when the layer drew them.
    BitmapSlot spare_;
    std::optional<HookGaugeLayer::DrawnFrame> spareDrawn_;
    std::optional<HookGaugeLayer::DrawnFrame> frontDrawn_;
    std::optional<GaugeFrameInputs> shown_;
    HookGaugeValueBoxes shownBoxes_;

    // What the gauge frames handed over since the owner's thread last looked say: the value of
    // the last, and every value the hook came to rest on (the owner's thread may take several
    // frames at once, and a rest must not be lost between them). Written by the worker
    // before the hand-over, taken by the owner's thread when it presents the frames; its own
    // lock, since it is written after valueLock is released.
    // Value-initialised by emplace(); no member initialiser, which clang would not let an
    // optional of this nested type default-construct inside its enclosing class.
    struct HandedOverValues {
        double value;
        std::vector<double> rests;
    };
    std::mutex handedOverLock_;
    std::optional<HandedOverValues> handedOver_;
    bool atRest_ = false;  // worker only: the last frame handed over showed the target
    double restedOn_ = 0;  // worker only: the value of that frame, while atRest_
    // Owner's thread only: what the signals last said.
    double shownValue_ = 0;
    bool startReported_ = false;
};
