#include "gauge/engine/render_worker.h"

#include <cstdio>
#include <utility>

#include "platform/threads/thread_activity.h"

void RenderWorker::ReportStopOverrun() {
    std::fputs(
        "liftview: the render worker did not stop within its bounded wait; "
        "waiting for its frame to finish\n",
        stderr);
}

RenderWorker::RenderWorker(RenderThreads& threads)
    : onStopOverrun(ReportStopOverrun), threads_(threads) {}

RenderWorker::~RenderWorker() {
    StopWorker();
}

bool RenderWorker::Start(FrameStep step, std::chrono::milliseconds interval) {
    std::lock_guard lock(lock_);
    if (running_.load(std::memory_order_relaxed)) return false;
    step_ = std::move(step);
    interval_ = interval;
    stopRequested_.store(false, std::memory_order_release);
    wakePending_ = true;
    lastFrame_.reset();
    running_.store(true, std::memory_order_release);
    state_.store(WorkerState::Rendering, std::memory_order_release);
    if (!Schedule(Clock::now())) {
        running_.store(false, std::memory_order_release);
        wakePending_ = false;
        state_.store(WorkerState::Idle, std::memory_order_release);
        return false;
    }
    return true;
}

void RenderWorker::Wake() {
    std::lock_guard lock(lock_);
    if (!running_.load(std::memory_order_relaxed) || stopRequested_.load(std::memory_order_relaxed))
        return;
    wakePending_ = true;
    // Rendering or pausing: the turn under way or queued takes the wake.
    if (state_.load(std::memory_order_relaxed) != WorkerState::Sleeping) return;
    const Clock::time_point now = Clock::now();
    // Woken soon after a frame that settled: the frames still keep their interval.
    const Clock::time_point due = lastFrame_ ? std::max(now, *lastFrame_ + interval_) : now;
    if (due > now) {
        state_.store(WorkerState::Pausing, std::memory_order_release);
        pauses_.fetch_add(1, std::memory_order_acq_rel);
    } else {
        state_.store(WorkerState::Rendering, std::memory_order_release);
    }
    Schedule(due);
}

bool RenderWorker::Schedule(Clock::time_point due) {
    return threads_.Schedule(
        this, [this] { return RunTurn(); }, due);
}

bool RenderWorker::WakePending() const {
    std::lock_guard lock(lock_);
    return wakePending_;
}

void RenderWorker::TakeWake() {
    std::lock_guard lock(lock_);
    wakePending_ = false;
}

std::optional<RenderWorker::Clock::time_point> RenderWorker::RunTurn() {
    {
        std::lock_guard lock(lock_);
        // A stop wins over a wake that came with it.
        if (stopRequested_.load(std::memory_order_relaxed) || !step_) return std::nullopt;
        // Taken before the frame reads what it draws: a change after this point wakes the
        // worker for one more frame.
        wakePending_ = false;
        state_.store(WorkerState::Rendering, std::memory_order_release);
    }
    // Asked of the kernel once per thread, not once per frame.
    thread_local const int thisThread = platform::CurrentThreadId();
    threadId_.store(thisThread, std::memory_order_release);
    ticks_.fetch_add(1, std::memory_order_acq_rel);
    const bool moving = step_();
    std::lock_guard lock(lock_);
    const Clock::time_point now = Clock::now();
    lastFrame_ = now;
    if (stopRequested_.load(std::memory_order_relaxed)) return std::nullopt;
    // A frame with nothing after it goes straight to sleep: a pause would only be one more
    // wake-up with nothing to draw.
    if (!moving && !wakePending_) {
        state_.store(WorkerState::Sleeping, std::memory_order_release);
        return std::nullopt;
    }
    state_.store(WorkerState::Pausing, std::memory_order_release);
    pauses_.fetch_add(1, std::memory_order_acq_rel);
    return now + interval_;
}

void RenderWorker::StopWorker() {
    {
        std::lock_guard lock(lock_);
        if (!running_.load(std::memory_order_relaxed)) return;
        stopRequested_.store(true, std::memory_order_release);
    }
    threads_.Withdraw(this, kStopWaits * kStopWaitSlice, [this] {
        if (onStopOverrun) onStopOverrun();
    });
    std::lock_guard lock(lock_);
    wakePending_ = false;
    running_.store(false, std::memory_order_release);
    state_.store(WorkerState::Idle, std::memory_order_release);
}
