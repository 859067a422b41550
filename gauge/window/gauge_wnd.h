// The base of the gauge controls: a child widget that renders its picture off-screen on a
// render worker thread of its own and, when painted, only copies the last finished frame to
// the screen. Once created it plays a 60-frame intro with a 3-2-1 countdown; from then on
// every wake-up of the worker calls the virtual UpdateFrame, which a derived gauge overrides
// to animate and draw itself.
//
// Use from the host, on the UI thread:
//   CreateGauge(parent, rect, id)  makes the widget a visible child and starts the worker;
//   OnDestroy()                    the window's teardown: stops the worker (bounded wait,
//                                  then a warning and an unbounded one), keeping the last
//                                  frame. Call it where the host closes, e.g. in the dialog's
//                                  done(); the destructor calls it too, so it is never missed.
//
// The worker never touches widget state: it reads the client size and device pixel ratio
// from atomics that the UI thread keeps, and asks for repaints through queued calls that Qt
// drops if the widget is gone. It renders only while there is something to draw: a new
// size or ratio wakes it, and a derived gauge wakes it for its own changes (WakeWorker)
// and lets it sleep once its picture stands still. A derived class whose UpdateFrame uses
// members of its own must call OnDestroy() first thing in its destructor, before those
// members go away.
#pragma once

#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>
#include <QWidget>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>

#include "gauge/drawing/intro_frame.h"
#include "gauge/engine/bitmap_slot.h"
#include "gauge/model/frame_inputs.h"
#include "gauge/window/gauge_accessible.h"
#include "gauge/engine/render_worker.h"
#include "platform/drawing/graphics_types.h"

class CGaugeWnd : public QWidget {
    Q_OBJECT

public:
    static constexpr int kIntroFrames = 60;
    static constexpr std::uint32_t kFrameInterval = 30;  // ms

    // No window yet: a hidden widget without a parent until CreateGauge.
    CGaugeWnd();
    ~CGaugeWnd() override;

    // Makes this widget a visible child of `parent` at `rect` (the parent's coordinates)
    // with the control id `id`, gives it a blank front surface at the rect size and starts
    // the worker, whose first wake-up draws the first intro frame. Call once. Returns
    // whether a worker thread was made; without one the blank surface stays.
    virtual bool CreateGauge(QWidget* parent, const QRect& rect, int id);

    // Stops the worker; the front surface keeps the last frame it received. Safe to call
    // more than once and without a worker.
    void OnDestroy();

    // How the intro looks (the program's: the maker's host name on the button face), or no
    // intro at all (the first frame is then the gauge). Before CreateGauge only: later calls
    // change nothing, since the worker reads these without a lock.
    void SetIntroLook(const IntroLook& look);
    void SetIntroEnabled(bool enabled);

    // The control id given to CreateGauge (0 before).
    int ControlId() const { return controlId_; }

    // The value of the frame last shown, with its range and its text with the unit ("20 m"),
    // as assistive technology reads it; an empty text until a gauge frame has been shown.
    // UI thread.
    const GaugeReading& Reading() const { return reading_; }
    QString AccessibleValue() const { return reading_.text; }

    // How many frames have reached the front surface so far. Any thread.
    std::uint64_t HandOverCount() const { return handOvers_.load(std::memory_order_acquire); }

signals:
    // UI thread: the state or the zone of the reading on screen has changed, once per
    // change (not for a stale reading's age); assistive technology hears of it at the same
    // time.
    void ShownStatusChanged();

public:
protected:
    // The next frame once the intro is over; worker thread only. This base version lets the
    // worker sleep after the current frame by resetting its wake event.
    virtual void UpdateFrame();
    // Called (UI thread) with the size of a newly made front surface; a hook for derived
    // gauges.
    virtual void OnSurfaceResized(int width, int height);
    // Called (UI thread) after frames handed over by the worker have been taken in, once
    // per batch; a hook for derived gauges that report what the screen now shows.
    virtual void OnFramePresented();

    // One wake-up of the worker: an intro frame for the first 60, UpdateFrame after. An
    // intro frame that would show what is on screen already (the same digit at the same
    // size) is neither drawn nor handed over: the 60 frames are 3 pictures.
    static void RenderTick(CGaugeWnd* window);

    // The client size and device pixel ratio as the UI thread last saw them; frames are
    // made at this size, with this ratio, so they paint one image pixel per screen pixel.
    QSize ClientSize() const;
    double SurfaceRatio() const;

    // UI thread: something the frames show has changed; the worker, if it sleeps, renders
    // again. Whatever changed must be stored before this call, and the worker must read it
    // only after it last reset wakeEvent: a change is then either seen by the frame under
    // way or wakes the worker for another one.
    void WakeWorker();

    // Worker side of a frame's hand-over: moves the surface of `back` into the front slot
    // under frontLock (nothing else holds a back slot, so no pixel is copied), asks for a
    // repaint of `changed` (widget coordinates; the whole widget when not given) and, when
    // `reading` has a text, for that reading to be published to assistive technology. The old front
    // surface is released outside the lock; `back` is left empty. A back slot without an
    // image (no surface could be made) is not handed over: the last complete frame stays.
    void HandOver(BitmapSlot& back, const GaugeReading& reading = {},
                  const std::optional<QRect>& changed = std::nullopt);

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // Guards frontSurface: the worker's hand-over and the paint.
    std::mutex frontLock;
    BitmapSlot frontSurface;
    RenderWorker worker;
    ThreadData threadData;
    // Guards a derived gauge's animation values and the resetting of wakeEvent, so that a
    // frame's decision to sleep and a new target's wake-up cannot interleave.
    mutable std::mutex valueLock;
    // The worker's pause after each frame, read at every pause; set before CreateGauge.
    std::uint32_t frameInterval = kFrameInterval;
    int introFrame = 0;  // worker thread only
    platform::ARGB windowColor = 0;

private:
    friend std::uint32_t RenderThreadProc(RenderWorker* worker);
    // Keeps the ratio for the worker and wakes it when the ratio has changed.
    void KeepSurfaceMetrics();
    // UI thread: the repaint (and accessible report) that the worker asked for.
    Q_INVOKABLE void OnFrameReady();

    // Set by the worker when it asks for a repaint, cleared by the UI thread when it
    // handles one, so that a busy UI thread gets one request, not a queue of them.
    std::atomic<bool> repaintPending_{false};
    // Guards pendingReading_ and the pending repaint area between the worker that writes
    // them and the UI thread; frames handed over before the UI thread gets round to
    // painting add their areas up.
    std::mutex reportLock_;
    GaugeReading pendingReading_;
    QRegion pendingArea_;
    bool pendingWhole_ = false;
    // Counted by the worker, read by anyone.
    std::atomic<std::uint64_t> handOvers_{0};
    // The intro picture on screen; worker thread only.
    std::optional<IntroFrameInputs> shownIntro_;
    GaugeReading reading_;  // UI thread only

    // Written by the UI thread on resize and creation, read by the worker for each frame;
    // width in the high half, height in the low, so a frame never sees half a resize.
    std::atomic<std::uint64_t> clientSize_{0};
    // Written by the UI thread whenever it sees the widget's ratio, read by the worker.
    std::atomic<double> surfaceRatio_{1.0};
    int controlId_ = 0;
    // Set before the worker starts, read by it after: the thread's start orders the two.
    std::optional<IntroLook> introLook_;
};
