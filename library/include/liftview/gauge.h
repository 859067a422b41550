// The Liftview hook-height gauge as a Qt widget for programs of your own.
//
// A crane hook hangs on three ropes from the top of a cylinder-shaded bar and travels up and
// down it; the range's limits stand beside the bar, the current height with its unit under
// it and a caption above it. When the widget first shows it plays a short 3-2-1 intro; then
// the hook eases toward each new target, a tenth of the remaining way per frame (at least 3
// units), about 33 frames a second. Frames are drawn off-screen on a thread of the gauge's
// own; the widget only copies the last finished frame to the screen.
//
//   #include <liftview/gauge.h>
//
//   auto* gauge = new liftview::Gauge(parent);   // create (a child of `parent`)
//   layout->addWidget(gauge);                    // place it like any widget (or setGeometry)
//   gauge->SetRange(0, 40);                      // the model: range, unit, caption
//   gauge->SetUnit("m");
//   gauge->SetCaption("Hook");
//   gauge->SetTarget(12.5);                      // where the hook goes next
//   gauge->Stop();                               // optional: deleting the widget stops it too
//
// The reading has a state: live after each target, stale once no target has come for the
// stale time (SetStaleAfter; off by default), waiting or lost when the host says so. Only a
// live reading looks like a plain gauge: a stale one greys the hook and prints its age, a
// lost one hatches the bar beside the hook, a waiting one shows no hook and no value.
// Optional limits mark the bar, and a target at or beyond one shows its zone (warning,
// limit) on the hook and the value at once.
//
// Use it from the GUI thread only, with a QApplication running.
#pragma once

#include <QSize>
#include <QString>
#include <QWidget>
#include <chrono>
#include <memory>
#include <optional>

#include "liftview/gauge_export.h"

namespace liftview {

class LIFTVIEW_GAUGE_EXPORT Gauge : public QWidget {
public:
    // Creates the gauge with its defaults: range 0 to 100, unit "m", caption "高度", target
    // 0. It starts drawing (the intro first) when it is first shown.
    explicit Gauge(QWidget* parent = nullptr);
    // Stops the drawing thread before anything it uses goes away.
    ~Gauge() override;

    Gauge(const Gauge&) = delete;
    Gauge& operator=(const Gauge&) = delete;

    // The range printed beside the bar; a target outside it puts the hook at the nearer end
    // and prints the value as it is. Limits that are not finite are ignored.
    void SetRange(double minimum, double maximum);
    // The unit printed after the value.
    void SetUnit(const QString& unit);
    // The caption printed above the bar; also the gauge's accessible name.
    void SetCaption(const QString& caption);
    // The height the hook moves to. A value that is not finite is ignored.
    void SetTarget(double value);

    // Whether the value on the gauge is current.
    enum class State {
        Waiting,  // no value has arrived yet
        Live,     // a target arrived within the stale time
        Stale,    // no target for longer than the stale time; the last value stays
        Lost,     // the source has ended or disconnected; the last value stays
    };
    // The host's word: Waiting (no value yet) or Lost (the source is gone). Live follows
    // from SetTarget and Stale from the stale time; the default is Live.
    void SetState(State state);
    State CurrentState() const;
    // How long a reading stays live after the last SetTarget; zero (the default) never stales.
    void SetStaleAfter(std::chrono::milliseconds staleAfter);
    // Thresholds in the gauge's units, each optional; those given must be finite and keep
    // the order lowerLimit <= lowerWarning <= upperWarning <= upperLimit, else nothing
    // changes and false is returned. A threshold outside the range is marked at its end.
    bool SetLimits(std::optional<double> lowerLimit, std::optional<double> lowerWarning,
                   std::optional<double> upperWarning, std::optional<double> upperLimit);

    // Whether the intro is over and the gauge shows the hook.
    bool HasStarted() const;
    // Stops drawing for good: the last frame stays on the widget. Safe to call twice.
    void Stop();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace liftview
