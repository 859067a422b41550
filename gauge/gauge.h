// The hook-height gauge: a gauge window that, once its intro is over, eases its displayed
// value one step toward the target at every frame and draws a complete hook gauge frame.
//
// Host side (UI thread): SetTargetValue hands it a new target, HasStarted tells whether the
// intro is over. Creation and teardown are those of CGaugeWnd (CreateGauge, OnDestroy).
#pragma once

#include <atomic>
#include <memory>

#include "gauge/gauge_wnd.h"
#include "gauge/hook_gauge_data.h"

class CGauge : public CGaugeWnd {
    Q_OBJECT

public:
    CGauge();
    // Stops the worker before the model it draws from goes away.
    ~CGauge() override;

    // Stores the target and wakes the worker. Non-finite targets (NaN, infinities) are
    // ignored: the easing could never reach them and the display would freeze for good.
    void SetTargetValue(double target);
    // Whether the first animation frame has begun (the intro is over).
    bool HasStarted() const { return started.load(std::memory_order_acquire); }

protected:
    // Worker thread: marks the gauge started, eases the displayed value one step, keeps the
    // worker awake and draws one gauge frame at the client size.
    void UpdateFrame() override;

    double targetValue = 0;  // guarded by valueLock
    // Written by the worker under valueLock; being its only writer, the worker may read it
    // without the lock.
    double displayedValue = 0;
    // Set by the worker, read by the UI thread.
    std::atomic<bool> started{false};
    std::unique_ptr<HookGaugeData> gaugeData;  // worker only, once the worker runs
};
