// A gauge's render worker: it runs the gauge's frame step on the render threads that all
// gauges share (render_threads.h), one frame per turn. It sleeps until it is woken, renders a
// frame at once and, for as long as the frame step says the picture still moves, renders the
// next one a frame interval after the last has ended. After the frame that settles it sleeps
// at once, so a picture that stands still costs no wake-up at all; woken again within the
// interval, it first waits out what is left of it. A stop takes effect at once between
// frames and after the frame under way.
//
// The worker owns its lock, its wake-up and its stop: the owner (the UI thread) starts and
// stops it; any thread may wake it.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

#include "gauge/engine/render_threads.h"

// Where the worker stands; read by anyone (diagnostics and tests).
enum class WorkerState : int {
    Idle,       // not started, or stopped
    Rendering,  // a frame is due now or under way
    Pausing,    // the next frame is due once the frame interval has passed
    Sleeping,   // nothing to draw until woken
};

class RenderWorker final {
public:
    // One frame; returns whether another should follow after the frame interval (the
    // picture still moves). Runs on a render thread, never on two at once.
    using FrameStep = std::function<bool()>;

    explicit RenderWorker(RenderThreads& threads = RenderThreads::Shared());
    // Stops first: nothing the frame step uses may go away while it runs.
    ~RenderWorker();
    RenderWorker(const RenderWorker&) = delete;
    RenderWorker& operator=(const RenderWorker&) = delete;

    // From the owner's thread: renders frames with `step`, pausing `interval` after each
    // frame that has another after it; the first frame is due at once. Returns whether the
    // worker runs: false when it already does, or when no render thread could be made.
    bool Start(FrameStep step, std::chrono::milliseconds interval);

    // Any thread: something the frames show has changed. A sleeping worker renders again;
    // one that renders now renders once more after this frame. Whatever changed must be
    // stored before this call and read by the frame step: the step begins after the wake
    // that asked for it was taken, so a change is seen by the frame under way or wakes the
    // worker for another one.
    void Wake();

    // From the owner's thread: ends the worker. Between frames it ends at once; a frame
    // under way is finished (and handed over) first. Waits up to kStopWaits times
    // kStopWaitSlice for that frame; if it takes longer, reports the overrun once and waits
    // on until it ends (no frame is cut off while it holds locks or surfaces). Always
    // leaves the worker idle. Safe without a start and when called again.
    void StopWorker();

    // Whether the worker runs (started and not stopped). From its own frame step always true.
    bool HasThread() const { return running_.load(std::memory_order_acquire); }
    // Whether a stop has been asked for: a frame step that lasts may end early on it.
    bool StopRequested() const { return stopRequested_.load(std::memory_order_acquire); }
    // Whether a wake is waiting for the next frame.
    bool WakePending() const;
    // From the frame step, where it copies what it draws: the wakes so far are answered by
    // this frame. A turn takes the wakes before its step begins; a step that waits before
    // it reads (or reads under a lock the host's changes take) takes them again there, so
    // that changes made meanwhile cost no frame of their own. A change stored after the
    // copy wakes the worker after this call and so is never lost.
    void TakeWake();

    WorkerState State() const { return state_.load(std::memory_order_acquire); }
    // Pauses taken since construction: one between each two frames that follow one another
    // at the frame interval.
    unsigned PausesTaken() const { return pauses_.load(std::memory_order_acquire); }
    // Frame steps run since construction.
    unsigned TicksRun() const { return ticks_.load(std::memory_order_acquire); }
    // The kernel's id of the render thread that ran the last frame (0 before any), so that
    // what the kernel counts for it (platform/threads/thread_activity.h) can be read.
    int ThreadId() const { return threadId_.load(std::memory_order_acquire); }

    static constexpr int kStopWaits = 200;
    static constexpr std::chrono::milliseconds kStopWaitSlice{10};

    // Called once on the owner's thread when a stop has outlasted its bounded wait, before
    // the unbounded one. The default is ReportStopOverrun.
    std::function<void()> onStopOverrun;
    // Writes a one-line warning on stderr.
    static void ReportStopOverrun();

    using Clock = RenderThreads::Clock;
    // One turn, as a render thread runs it: nothing after a stop (even when also woken);
    // otherwise the frame step, and when the next frame is due. Tests call it directly.
    std::optional<Clock::time_point> RunTurn();

private:
    bool Schedule(Clock::time_point due);

    RenderThreads& threads_;
    // Guards the turn's bookkeeping below, between the owner, the render threads and
    // whoever wakes the worker. Never held while the frame step runs; the threads' own lock
    // may be taken under it (to queue a turn), never the other way round.
    mutable std::mutex lock_;
    FrameStep step_;
    std::chrono::milliseconds interval_{0};
    bool wakePending_ = false;
    std::optional<Clock::time_point> lastFrame_;  // when the last frame ended

    // Written under lock_; read without it by the frame step and by observers.
    std::atomic<bool> running_{false};
    std::atomic<bool> stopRequested_{false};
    std::atomic<WorkerState> state_{WorkerState::Idle};
    std::atomic<unsigned> pauses_{0};
    std::atomic<unsigned> ticks_{0};
    std::atomic<int> threadId_{0};
};
