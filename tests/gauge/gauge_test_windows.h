// Gauge windows whose frame step the tests control, and helpers to wait for worker events
// without tight clocks.
#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "gauge/engine/frame_engine.h"
#include "gauge/engine/gauge_engine.h"
#include "gauge/window/hook_gauge.h"
#include "gauge/window/gauge_wnd.h"
#include "platform/drawing/graphics.h"

// Generous: long enough for a sanitizer build on a busy machine, short enough to fail a
// hung test in finite time.
inline constexpr std::chrono::seconds kPatience{30};

// Polls `done` on the calling (UI) thread, processing its events, until it holds.
inline bool Eventually(const std::function<bool()>& done) {
    return QTest::qWaitFor(done, int(std::chrono::milliseconds(kPatience).count()));
}

// Lets the worker's frames through one by one, or all at once.
class FrameGate {
public:
    // Worker: counts a frame as entered, then waits until it is let through.
    void Enter() {
        std::unique_lock lock(mutex_);
        const int mine = ++entered_;
        changed_.notify_all();
        changed_.wait(lock, [&] { return open_ || allowed_ >= mine; });
    }
    void Allow(int frames) {
        {
            std::lock_guard lock(mutex_);
            allowed_ += frames;
        }
        changed_.notify_all();
    }
    void Open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }
    bool WaitEntered(int frames) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, kPatience, [&] { return entered_ >= frames; });
    }
    int Entered() {
        std::lock_guard lock(mutex_);
        return entered_;
    }

private:
    std::mutex mutex_;  // guards the counts below, between the worker and the test
    std::condition_variable changed_;
    int entered_ = 0;
    int allowed_ = 0;
    bool open_ = false;
};

// The colour of the n-th frame made by a ControlledWindow (1-based), so that a frame on
// the screen tells which one it was.
inline QRgb FrameColour(int n) { return qRgb(40 + 20 * (n % 8), 200 - 15 * (n % 8), 90); }

// A frame engine whose frames skip the intro and are made by the test's rule: each frame
// is a surface at the client size, left half in the frame's colour and right half black.
class ControlledEngine : public FrameEngine {
public:
    enum class Mode {
        KeepAwake,      // like a gauge: the worker renders on
        Sleep,          // the base step: the worker sleeps after the frame
        UntilStop,      // the frame lasts until a stop is requested
        UntilReleased,  // the frame lasts until the test releases it
    };

    explicit ControlledEngine(Mode mode, std::uint32_t interval) : mode_(mode) {
        introFrame = kIntroFrames;
        frameInterval = interval;
        entered_.Open();
    }
    ~ControlledEngine() override {
        release_.Open();
        Stop();
    }

    void Release() { release_.Open(); }
    bool WaitEntered(int frames) { return entered_.WaitEntered(frames); }
    int FramesHandedOver() const { return handed_.load(); }
    // The front image's pixels.
    QImage Front() {
        std::lock_guard lock(frontLock);
        return frontSurface.HasImage() ? frontSurface.image()->Image().copy() : QImage();
    }
    std::vector<QSize> FrameSizes() {
        std::lock_guard lock(sizesLock_);
        return sizes_;
    }
    RenderWorker& Worker() { return worker; }

protected:
    bool UpdateFrame() override {
        const int n = frames_.fetch_add(1) + 1;
        entered_.Enter();
        if (mode_ == Mode::UntilStop)
            while (!worker.StopRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (mode_ == Mode::UntilReleased) release_.Enter();

        const QSize size = ClientSize();
        BitmapSlot back;
        if (CreateSurface(back, size.width(), size.height(), SurfaceRatio())) {
            auto graphics = OpenSurfaceGraphics(back);
            graphics->Painter().fillRect(QRectF(0, 0, size.width(), size.height()), Qt::black);
            graphics->Painter().fillRect(QRectF(0, 0, size.width() / 2, size.height()),
                                         QColor(FrameColour(n)));
            graphics.reset();
            {
                std::lock_guard lock(sizesLock_);
                sizes_.push_back(size);
            }
            HandOver(back);
            handed_.fetch_add(1);
        }
        return mode_ == Mode::Sleep ? FrameEngine::UpdateFrame() : true;
    }

private:
    const Mode mode_;
    std::atomic<int> frames_{0};  // counted on the worker
    std::atomic<int> handed_{0};  // counted on the worker, read by the test
    FrameGate entered_;           // every frame passes at once; counts entries
    FrameGate release_;           // held shut for UntilReleased
    std::mutex sizesLock_;        // the sizes list, between the worker and the test
    std::vector<QSize> sizes_;
};

// A gauge window presenting a ControlledEngine.
class ControlledWindow : public CGaugeWnd {
public:
    using Mode = ControlledEngine::Mode;

    explicit ControlledWindow(Mode mode, std::uint32_t interval = 1)
        : ControlledWindow(std::make_unique<ControlledEngine>(mode, interval)) {}
    ~ControlledWindow() override {
        engine_.Release();
        OnDestroy();
    }

    void Release() { engine_.Release(); }
    bool WaitEntered(int frames) { return engine_.WaitEntered(frames); }
    int FramesHandedOver() const { return engine_.FramesHandedOver(); }
    QImage Front() { return engine_.Front(); }
    std::vector<QSize> FrameSizes() { return engine_.FrameSizes(); }
    RenderWorker& Worker() { return engine_.Worker(); }

private:
    explicit ControlledWindow(std::unique_ptr<ControlledEngine> engine)
        : CGaugeWnd(std::move(engine)), engine_(static_cast<ControlledEngine&>(Engine())) {}
    ControlledEngine& engine_;  // owned by the base
};

// A gauge engine whose animation frames wait at a gate before they run, and that records
// the displayed value of each.
class GatedEngine : public GaugeEngine {
public:
    GatedEngine(bool skipIntro, std::uint32_t interval) {
        if (skipIntro) introFrame = kIntroFrames;
        frameInterval = interval;
    }
    ~GatedEngine() override {
        gate.Open();
        Stop();
    }

    // Runs one animation frame on the calling thread, as the worker would, when no worker
    // runs.
    void Step() { UpdateFrame(); }
    double Target() {
        std::lock_guard lock(valueLock);
        return targetValue;
    }
    std::vector<double> Shown() {
        std::lock_guard lock(shownLock_);
        return shown_;
    }
    bool WaitShown(std::size_t frames) {
        std::unique_lock lock(shownLock_);
        return shownChanged_.wait_for(lock, kPatience, [&] { return shown_.size() >= frames; });
    }
    int IntroFramesAtFirstStep() const { return introAtFirstStep_.load(); }
    RenderWorker& Worker() { return worker; }
    // The worker has nothing left to draw and no wake waiting: it sleeps until woken. A
    // wake moves it out of Sleeping under the worker's lock, so the state alone tells.
    bool Asleep() const { return worker.State() == WorkerState::Sleeping; }
    // The displayed value of the last frame; NaN before the first.
    double LastShown() {
        std::lock_guard lock(shownLock_);
        return shown_.empty() ? std::nan("") : shown_.back();
    }
    QImage Front() {
        std::lock_guard lock(frontLock);
        return frontSurface.HasImage() ? frontSurface.image()->Image().copy() : QImage();
    }

    FrameGate gate;

protected:
    bool UpdateFrame() override {
        if (introAtFirstStep_.load() < 0) introAtFirstStep_.store(introFrame);
        gate.Enter();
        const bool moving = GaugeEngine::UpdateFrame();
        {
            std::lock_guard lock(shownLock_);
            shown_.push_back(displayedValue);
        }
        shownChanged_.notify_all();
        return moving;
    }

private:
    std::atomic<int> introAtFirstStep_{-1};  // written by the worker, read by the test
    std::mutex shownLock_;                   // the recorded values, worker and test
    std::condition_variable shownChanged_;
    std::vector<double> shown_;
};

// A gauge window presenting a GatedEngine, counting its paints.
class GatedGauge : public CGauge {
public:
    explicit GatedGauge(bool skipIntro, std::uint32_t interval = 1)
        : GatedGauge(std::make_unique<GatedEngine>(skipIntro, interval)) {}
    ~GatedGauge() override {
        gate.Open();
        OnDestroy();
    }

    void Step() { engine_.Step(); }
    double Target() { return engine_.Target(); }
    std::vector<double> Shown() { return engine_.Shown(); }
    bool WaitShown(std::size_t frames) { return engine_.WaitShown(frames); }
    int IntroFramesAtFirstStep() const { return engine_.IntroFramesAtFirstStep(); }
    RenderWorker& Worker() { return engine_.Worker(); }
    bool Asleep() const { return engine_.Asleep(); }
    double LastShown() { return engine_.LastShown(); }
    QImage Front() { return engine_.Front(); }
    // Paints so far and the area of the last one; UI thread.
    int Paints() const { return paints_; }
    QRegion LastPainted() const { return lastPainted_; }

    FrameGate& gate;

protected:
    void paintEvent(QPaintEvent* event) override {
        ++paints_;
        lastPainted_ = event->region();
        CGauge::paintEvent(event);
    }

private:
    explicit GatedGauge(std::unique_ptr<GatedEngine> engine)
        : CGauge(std::move(engine)),
          gate(static_cast<GatedEngine&>(Engine()).gate),
          engine_(static_cast<GatedEngine&>(Engine())) {}
    GatedEngine& engine_;  // owned by the base
    int paints_ = 0;       // UI thread
    QRegion lastPainted_;
};
