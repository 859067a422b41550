// The render worker of a gauge's frame engine: a thread of its own that sleeps until woken,
// renders one frame through the engine's RenderTick and, for as long as its wake event stays
// set, pauses for the engine's frame interval and renders the next. The engine keeps the
// event set only while there is something to draw: after the frame that settles, the worker
// sleeps at once, so a picture that stands still costs no wake-up at all; woken again within
// the interval, it first pauses for what is left of it. It ends at its next wait once told
// to stop.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

#include "platform/threads/manual_reset_event.h"

class FrameEngine;

// The thread's parameter: names the engine the worker renders for. The engine owns it.
class ThreadData {
public:
    virtual ~ThreadData() = default;
    FrameEngine* engine = nullptr;
};

// Where the worker stands; written by the worker, read by anyone (diagnostics and tests).
enum class WorkerState : int { Idle, Rendering, Pausing, Sleeping, Ended };

class RenderWorker {
public:
    // Both events not signalled, no data, no thread.
    RenderWorker();
    // Stops the thread first: nothing it uses may go away while it runs.
    ~RenderWorker();
    RenderWorker(const RenderWorker&) = delete;
    RenderWorker& operator=(const RenderWorker&) = delete;

    // The start, from the UI thread: reset stopEvent, take `threadData`, signal wakeEvent,
    // then run RenderThreadProc on a new thread. Returns whether a thread was made; when
    // none could be, or one is already set, `thread` stays as it was.
    bool Start(ThreadData* threadData);

    // Ends the thread: signals stopEvent, waits up to kStopWaits times kStopWaitSlice for it
    // to end, and if it has not, reports the overrun once and waits on until it ends (a
    // POSIX thread cannot be ended by force without leaving its locks and frame behind).
    // Always leaves the worker idle. Safe without a thread and when called again.
    void StopWorker();

    // Whether a thread is set (running, or ended but not yet collected by StopWorker).
    // From the worker itself this is always true.
    bool HasThread() const { return hasThread_.load(std::memory_order_acquire); }

    // The result of the last thread collected by StopWorker: 0 ended on stopEvent, 1 a
    // wait failed. Read on the UI thread after StopWorker.
    std::uint32_t LastResult() const { return lastResult_; }

    WorkerState State() const { return state_.load(std::memory_order_acquire); }
    // Pauses taken since construction: one between each two frames that follow one another
    // at the frame interval.
    unsigned PausesTaken() const { return pauses_.load(std::memory_order_acquire); }
    // Frame steps (RenderTick calls) run since construction.
    unsigned TicksRun() const { return ticks_.load(std::memory_order_acquire); }
    // The kernel's id of the running thread (0 before it runs), so that what the kernel
    // counts for it (platform/threads/thread_activity.h) can be read from outside.
    int ThreadId() const { return threadId_.load(std::memory_order_acquire); }

    static constexpr int kStopWaits = 200;
    static constexpr std::chrono::milliseconds kStopWaitSlice{10};

    // Called once on the UI thread when a stop has outlasted its bounded wait, before the
    // unbounded one. The default is ReportStopOverrun.
    std::function<void()> onStopOverrun;
    // Writes a one-line warning on stderr.
    static void ReportStopOverrun();

    // The two events share one group so that a wait can watch both.
    platform::ManualResetEvent stopEvent;  // signalled only by StopWorker, reset by Start
    platform::ManualResetEvent wakeEvent;  // set by Start and by changes, reset once settled
    ThreadData* data = nullptr;            // written on the UI thread before the thread exists
    std::thread thread;                    // UI thread only; joinable while a thread is set

private:
    friend std::uint32_t RenderThreadProc(RenderWorker* worker);
    void SetState(WorkerState s) { state_.store(s, std::memory_order_release); }

    // Set when the thread returns; StopWorker waits on it in slices since a join has no
    // time limit.
    platform::ManualResetEvent ended_;
    // Mirrors `thread` for the worker's own frame code, which must not read the std::thread
    // that the UI thread writes.
    std::atomic<bool> hasThread_{false};
    // Observed from other threads while the worker runs.
    std::atomic<WorkerState> state_{WorkerState::Idle};
    // Counted by the worker, read by other threads.
    std::atomic<unsigned> pauses_{0};
    std::atomic<unsigned> ticks_{0};
    // Written by the thread as it starts, read by other threads.
    std::atomic<int> threadId_{0};
    // Written by the thread before it ends, read after the join.
    std::uint32_t lastResult_ = 0;
};

// The thread's entry: 0 when it ended on stopEvent, 1 when a wait failed.
std::uint32_t RenderThreadProc(RenderWorker* worker);
