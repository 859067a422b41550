// The hook-height gauge window: a gauge widget that presents a GaugeEngine
// (gauge/engine/gauge_engine.h), which, once its intro is over, eases the displayed value one
// step toward the target at every frame and draws a complete hook gauge frame.
//
// Host side (UI thread): SetTargetValue hands it a new target, HasStarted tells whether the
// intro is over, SetRange, SetUnit and SetCaption change what the frames print; the rest of
// the model goes to the engine the same way. Creation and teardown are those of CGaugeWnd
// (CreateGauge, OnDestroy).
#pragma once

#include <chrono>
#include <memory>

#include "gauge/engine/gauge_engine.h"
#include "gauge/window/gauge_wnd.h"

class CGauge : public CGaugeWnd {
    Q_OBJECT

public:
    CGauge();
    // Stops the worker before the engine it runs for goes away.
    ~CGauge() override;

    // GaugeEngine's host side, on the UI thread.
    void SetTargetValue(double target) { engine_.SetTargetValue(target); }
    void SetMeasuredTarget(double target, std::optional<std::chrono::milliseconds> age) {
        engine_.SetMeasuredTarget(target, age);
    }
    void SetLost(const QString& reason) { engine_.SetLost(reason); }
    bool HasStarted() const { return engine_.HasStarted(); }
    void SetRange(double minValue, double maxValue) { engine_.SetRange(minValue, maxValue); }
    void SetUnit(const QString& unit) { engine_.SetUnit(unit); }
    // Also the accessible name.
    void SetCaption(const QString& caption);
    bool SetLimits(const GaugeLimits& limits) { return engine_.SetLimits(limits); }
    void SetStaleAfter(std::chrono::milliseconds staleAfter) { engine_.SetStaleAfter(staleAfter); }
    void SetReadingState(ReadingState state) { engine_.SetReadingState(state); }
    ReadingState State() const { return engine_.State(); }
    ReadingZone Zone() const { return engine_.Zone(); }
    int StaleSeconds() const { return engine_.StaleSeconds(); }
    void SetColors(platform::ARGB background, platform::ARGB text) {
        engine_.SetColors(background, text);
    }
    void SetFontFace(const QString& face) { engine_.SetFontFace(face); }
    void SetDecimals(int decimals) { engine_.SetDecimals(decimals); }
    double ShownValue() const { return engine_.ShownValue(); }

signals:
    // The engine's signals, passed on (UI thread): the reading's state or zone has changed;
    // the intro is over and the first gauge frame is on screen (once); the displayed value of
    // the frame on screen has changed (at most once per frame presented, never while the hook
    // rests); the hook has come to rest on its target (once each time it settles).
    void ReadingChanged();
    void Started();
    void ValueShown(double value);
    void TargetReached(double value);

protected:
    // For a derived gauge: presents `engine`, which the widget owns from now on.
    explicit CGauge(std::unique_ptr<GaugeEngine> engine);

private:
    GaugeEngine& engine_;  // owned by the base, which outlives every use of this reference
};
