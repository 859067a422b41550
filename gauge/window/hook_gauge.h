// The hook-height gauge window: a gauge widget that presents a GaugeEngine
// (gauge/engine/gauge_engine.h), which, once its intro is over, eases the displayed value one
// step toward the target at every frame and draws a complete hook gauge frame.
//
// What the dialog sets goes through the gauge's host piece (gauge/host/gauge_host.h), the
// same one the library's widget and the Qt Quick item use: it keeps the settings with their
// refusals and passes them to the engine. The gauge keeps the engine's defaults (0 to 100 m,
// captioned "高度").
//
// Host side (UI thread): SetTargetValue hands it a new target, HasStarted tells whether the
// intro is over, SetRange, SetUnit and SetCaption change what the frames print; the rest of
// the model goes the same way. Creation and teardown are those of CGaugeWnd (CreateGauge,
// OnDestroy).
#pragma once

#include <chrono>
#include <memory>

#include "gauge/engine/gauge_engine.h"
#include "gauge/host/gauge_host.h"
#include "gauge/window/gauge_wnd.h"

class CGauge : public CGaugeWnd {
    Q_OBJECT

public:
    CGauge();
    // Stops the worker before the engine it runs for goes away.
    ~CGauge() override;

    void SetTargetValue(double target) { host_.SetTarget(target); }
    void SetMeasuredTarget(double target, std::optional<std::chrono::milliseconds> age) {
        host_.SetMeasuredTarget(target, age);
    }
    void SetLost(const QString& reason) { host_.SetLost(reason); }
    bool HasStarted() const { return host_.IsStarted(); }
    void SetRange(double minValue, double maxValue) { host_.SetRange(minValue, maxValue); }
    void SetUnit(const QString& unit) { host_.SetUnit(unit); }
    // Also the accessible name.
    void SetCaption(const QString& caption) { host_.SetCaption(caption); }
    bool SetLimits(const GaugeLimits& limits);
    void SetStaleAfter(std::chrono::milliseconds staleAfter) {
        host_.SetStaleAfter(int(staleAfter.count()));
    }
    void SetReadingState(ReadingState state) { host_.SetReadingState(state); }
    ReadingState State() const { return engine_.State(); }
    ReadingZone Zone() const { return engine_.Zone(); }
    int StaleSeconds() const { return engine_.StaleSeconds(); }
    void SetDecimals(int decimals) { host_.SetDecimals(decimals); }
    // How the frames look; the program keeps the engine's (the button face, black, Tahoma).
    void SetColors(platform::ARGB background, platform::ARGB text) {
        engine_.SetColors(background, text);
    }
    void SetFontFace(const QString& face) { engine_.SetFontFace(face); }
    double ShownValue() const { return host_.Value(); }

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
    liftview::GaugeHost host_;
};
