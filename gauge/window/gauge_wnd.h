// The base of the gauge controls: a child widget that presents a frame engine
// (gauge/engine/frame_engine.h), which renders the picture off-screen with its render worker
// on the render threads all gauges share; when painted, the widget only copies the engine's
// last finished frame to the screen. Once created it plays the engine's 60-frame intro with a 3-2-1 countdown; a
// plain CGaugeWnd then keeps showing the last intro frame, while a derived gauge gives it an
// engine that animates and draws itself.
//
// Use from the host, on the UI thread:
//   CreateGauge(parent, rect, id)  makes the widget a visible child and starts the worker;
//   OnDestroy()                    the window's teardown: stops the worker (bounded wait,
//                                  then a warning and an unbounded one), keeping the last
//                                  frame. Call it where the host closes, e.g. in the dialog's
//                                  done(); the destructor calls it too, so it is never missed.
//
// The widget keeps the engine told of its size and device-pixel ratio (a change wakes the
// worker), repaints what the engine's frames changed, and tells assistive technology what the
// frame on screen reads.
#pragma once

#include <QRect>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "gauge/drawing/intro_frame.h"
#include "gauge/engine/frame_engine.h"
#include "gauge/model/gauge_reading.h"

class CGaugeWnd : public QWidget {
    Q_OBJECT

public:
    static constexpr int kIntroFrames = FrameEngine::kIntroFrames;
    static constexpr std::uint32_t kFrameInterval = FrameEngine::kFrameInterval;  // ms

    // No window yet: a hidden widget without a parent until CreateGauge, presenting a plain
    // frame engine (the intro, then its last frame).
    CGaugeWnd();
    ~CGaugeWnd() override;

    // Makes this widget a visible child of `parent` at `rect` (the parent's coordinates)
    // with the control id `id`, and starts the engine at the rect size, whose first frame is
    // the first intro frame. Call once. Returns whether the worker runs; without it
    // the blank surface stays.
    virtual bool CreateGauge(QWidget* parent, const QRect& rect, int id);

    // Stops the worker; the last frame stays on screen. Safe to call more than once and
    // without a worker.
    void OnDestroy();

    // How the intro looks, or no intro at all; before CreateGauge only (FrameEngine).
    void SetIntroLook(const IntroLook& look);
    void SetIntroEnabled(bool enabled);

    // The control id given to CreateGauge (0 before).
    int ControlId() const { return controlId_; }

    // The value of the frame last shown, with its range and its text with the unit ("20 m"),
    // as assistive technology reads it; an empty text until a gauge frame has been shown.
    // UI thread.
    const GaugeReading& Reading() const { return engine_->Reading(); }
    QString AccessibleValue() const { return Reading().text; }

    // How many frames have reached the front surface so far. Any thread.
    std::uint64_t HandOverCount() const { return engine_->HandOverCount(); }

signals:
    // UI thread: the state or the zone of the reading on screen has changed, once per
    // change (not for a stale reading's age); assistive technology hears of it at the same
    // time.
    void ShownStatusChanged();

protected:
    // For a derived gauge: presents `engine`, which the widget owns from now on.
    explicit CGaugeWnd(std::unique_ptr<FrameEngine> engine);

    FrameEngine& Engine() const { return *engine_; }

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Keeps the engine's ratio that of the widget (a change wakes the worker).
    void KeepSurfaceMetrics();
    // UI thread: the engine's frames have arrived; repaint what they changed.
    void OnFramesReady(const QRegion& area, bool whole);
    void OnReadingPresented(bool valueChanged, bool statusChanged);

    std::unique_ptr<FrameEngine> engine_;
    int controlId_ = 0;
};
