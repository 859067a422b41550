// The engine behind a gauge's picture, apart from whatever presents it (a widget, a Qt Quick
// item): a render worker (on the render threads all gauges share) that draws every frame
// off-screen, plays a 60-frame intro with a 3-2-1 countdown once started and from then on
// calls the virtual UpdateFrame at every wake-up, which a derived engine overrides to
// animate and draw itself.
// Finished frames are handed to a front surface; the presentation copies the last one to the
// screen when it is told that frames have arrived.
//
// Use from the owner's thread (the UI thread):
//   Start(size, ratio)  gives the engine a blank front surface and starts the worker, whose
//                       first wake-up draws the first intro frame;
//   SetSurfaceSize / SetSurfaceRatio  as the presentation's size and device-pixel ratio change;
//   Stop()              stops the worker (bounded wait, then a warning and an unbounded one),
//                       keeping the last frame; the destructor calls it too.
// FramesReady tells the presentation to repaint; WithFrontFrame / FrontImage give it the frame.
//
// The worker never touches the presentation: it reads the size and ratio from atomics that
// the owner's thread keeps, and reports frames through queued calls that Qt drops if the
// engine is gone. It renders only while there is something to draw: a new size or ratio wakes
// it, and a derived engine wakes it for its own changes (WakeWorker) and lets it sleep once
// its picture stands still (UpdateFrame returns false). A derived engine whose UpdateFrame
// uses members of its own must call Stop() first thing in its destructor, before those
// members go away.
#pragma once

#include <QImage>
#include <QObject>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>

#include "gauge/drawing/intro_frame.h"
#include "gauge/drawing/bitmap_slot.h"
#include "gauge/engine/render_worker.h"
#include "gauge/model/frame_inputs.h"
#include "gauge/model/gauge_reading.h"
#include "platform/drawing/graphics_types.h"

class FrameEngine : public QObject {
    Q_OBJECT

public:
    static constexpr int kIntroFrames = 60;
    static constexpr std::uint32_t kFrameInterval = 30;  // ms

    FrameEngine();
    ~FrameEngine() override;

    // Gives the engine a blank front surface of `size` at `ratio` (unless it has one) and
    // starts the worker. Call once. Returns whether the worker runs (false when no render
    // thread could be made); without it the blank surface stays.
    bool Start(QSize size, double ratio);
    // Stops the worker; the front surface keeps the last frame it received. Safe to call more
    // than once and without a worker.
    void Stop();

    // The presentation's size (device-independent pixels) and device-pixel ratio: frames are
    // made at this size, with this ratio, so they reach the screen one image pixel per screen
    // pixel. A change wakes the worker; the same value again does nothing.
    void SetSurfaceSize(QSize size);
    void SetSurfaceRatio(double ratio);
    // As last set; any thread.
    QSize ClientSize() const;
    double SurfaceRatio() const;

    // How the intro looks (the program's: the maker's host name on the button face), or no
    // intro at all (the first frame is then the gauge's). Before Start only: later calls
    // change nothing, since the worker reads these without a lock.
    void SetIntroLook(const IntroLook& look);
    void SetIntroEnabled(bool enabled);

    // Runs `use` with the last finished frame (nullptr before any), under the lock that the
    // worker's hand-over takes: for painting it without copying a pixel. Any thread.
    template <typename Use>
    void WithFrontFrame(Use&& use) const {
        std::lock_guard lock(frontLock);
        use(static_cast<const platform::Bitmap*>(frontSurface.image()));
    }
    // The last finished frame as an image that shares its pixels (a null image before any).
    // From the first call on, the worker never draws into a frame it has handed over, so
    // holding the image is safe (see FramesShared).
    QImage FrontImage() const;
    // Whether FrontImage has handed out a frame: from then on no frame is drawn over again.
    bool FramesShared() const { return framesShared_.load(std::memory_order_acquire); }

    // The reading of the frame last presented, with its range and its text with the unit
    // ("20 m"); an empty text until a gauge frame has been presented. Owner's thread.
    const GaugeReading& Reading() const { return reading_; }
    // How many frames have reached the front surface so far. Any thread.
    std::uint64_t HandOverCount() const { return handOvers_.load(std::memory_order_acquire); }

signals:
    // Owner's thread, once for each batch of frames handed over since the last: what they
    // changed (surface coordinates), or the whole picture.
    void FramesReady(const QRegion& area, bool whole);
    // Owner's thread, before FramesReady: the reading presented has a new value, range or text
    // (`valueChanged`) and/or, after the first, a new state or zone (`statusChanged`).
    void ReadingPresented(bool valueChanged, bool statusChanged);

protected:
    // The next frame once the intro is over; worker only. Returns whether another frame
    // should follow after the frame interval; this base version draws nothing and lets the
    // worker sleep.
    virtual bool UpdateFrame();
    // Called (owner's thread) with the size of a newly made front surface; a hook for derived
    // engines.
    virtual void OnSurfaceResized(int width, int height);
    // Called (owner's thread) after frames handed over by the worker have been taken in, once
    // per batch, after FramesReady; a hook for derived engines that report what the screen
    // now shows.
    virtual void OnFramePresented();

    // One wake-up of the worker: an intro frame for the first 60 (each with another after
    // it), UpdateFrame after. An intro frame that would show what is on screen already (the
    // same digit at the same size) is neither drawn nor handed over: the 60 frames are 3
    // pictures. Returns whether another frame follows.
    static bool RenderTick(FrameEngine* engine);

    // Any thread: something the frames show has changed; the worker, if it sleeps, renders
    // again. Whatever changed must be stored before this call (RenderWorker::Wake).
    void WakeWorker() { worker.Wake(); }

    // Worker side of a frame's hand-over: moves the surface of `back` into the front slot
    // under frontLock (nothing else holds a back slot, so no pixel is copied), asks for
    // FramesReady with `changed` (surface coordinates; the whole picture when not given) and,
    // when `reading` has a text, for that reading to be presented. `back` is left holding
    // the old front surface, which nothing else reads any more: the caller may draw its next
    // frame over it, or let it go (outside the lock). A back slot without an image (no
    // surface could be made) is not handed over: the last complete frame stays.
    void HandOver(BitmapSlot& back, const GaugeReading& reading = {},
                  const std::optional<QRegion>& changed = std::nullopt);

    // Guards frontSurface: the worker's hand-over and the presentation's reads.
    mutable std::mutex frontLock;
    BitmapSlot frontSurface;
    RenderWorker worker;
    // The worker's pause after each frame; set before Start.
    std::uint32_t frameInterval = kFrameInterval;
    int introFrame = 0;  // worker thread only
    platform::ARGB windowColor = 0;  // the program's intro background: the button face

private:
    // Owner's thread: takes in what the worker handed over (queued by HandOver).
    Q_INVOKABLE void OnFrameReady();

    // Set by FrontImage before it takes a frame; the worker's next hand-over (under the
    // same frontLock) is ordered after it, so no frame handed out is drawn over.
    mutable std::atomic<bool> framesShared_{false};
    // Set by the worker when it asks for OnFrameReady, cleared by the owner's thread when it
    // runs it, so that a busy owner gets one request, not a queue of them.
    std::atomic<bool> repaintPending_{false};
    // Guards pendingReading_ and the pending area between the worker that writes them and
    // the owner's thread; frames handed over before the owner gets round to them add their
    // areas up.
    std::mutex reportLock_;
    GaugeReading pendingReading_;
    QRegion pendingArea_;
    bool pendingWhole_ = false;
    // Counted by the worker, read by anyone.
    std::atomic<std::uint64_t> handOvers_{0};
    // The intro picture on screen; worker thread only.
    std::optional<IntroFrameInputs> shownIntro_;
    GaugeReading reading_;  // owner's thread only

    // Written by the owner's thread, read by the worker for each frame; width in the high
    // half, height in the low, so a frame never sees half a resize.
    std::atomic<std::uint64_t> clientSize_{0};
    // Written by the owner's thread, read by the worker.
    std::atomic<double> surfaceRatio_{1.0};
    // Set before the worker starts, read by it after: the thread's start orders the two.
    std::optional<IntroLook> introLook_;
};
