#include "gauge/engine/render_worker.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <system_error>

#include "gauge/engine/frame_engine.h"
#include "platform/threads/thread_activity.h"
#include "platform/threads/thread_name.h"

void RenderWorker::ReportStopOverrun() {
    std::fputs(
        "liftview: the render worker did not stop within its bounded wait; "
        "waiting for its frame to finish\n",
        stderr);
}

RenderWorker::RenderWorker()
    : onStopOverrun(ReportStopOverrun),
      stopEvent(std::make_shared<platform::EventGroup>()),
      wakeEvent(stopEvent.Group()) {}

RenderWorker::~RenderWorker() {
    StopWorker();
}

bool RenderWorker::Start(ThreadData* threadData) {
    // One worker per control block: a second start would orphan the running thread.
    if (thread.joinable()) return false;
    stopEvent.Reset();
    data = threadData;
    wakeEvent.Set();
    ended_.Reset();
    // Set before the thread exists: its first frame may already ask whether it runs.
    hasThread_.store(true, std::memory_order_release);
    SetState(WorkerState::Rendering);
    try {
        thread = std::thread([this] {
            platform::NameThisThread("gauge-render");
            threadId_.store(platform::CurrentThreadId(), std::memory_order_release);
            lastResult_ = RenderThreadProc(this);
            SetState(WorkerState::Ended);
            ended_.Set();
        });
    } catch (const std::system_error&) {
        hasThread_.store(false, std::memory_order_release);
        SetState(WorkerState::Idle);
        return false;
    }
    return true;
}

void RenderWorker::StopWorker() {
    if (!thread.joinable()) return;
    stopEvent.Set();
    bool ended = false;
    for (int i = 0; i < kStopWaits && !ended; ++i)
        ended = platform::WaitForEvents({&ended_}, kStopWaitSlice).outcome ==
                platform::WaitOutcome::Signalled;
    if (!ended) {
        if (onStopOverrun) onStopOverrun();
        platform::WaitForEvents({&ended_});
    }
    thread.join();
    hasThread_.store(false, std::memory_order_release);
    SetState(WorkerState::Idle);
}

std::uint32_t RenderThreadProc(RenderWorker* worker) {
    using Clock = std::chrono::steady_clock;
    FrameEngine* engine = worker->data->engine;
    const std::chrono::milliseconds interval(engine->frameInterval);
    // Never signalled: waiting on it with stopEvent is a pause that a stop cuts short.
    platform::ManualResetEvent pauseEvent(worker->stopEvent.Group());
    // A pause that a stop cut short ends the thread; otherwise the next frame follows.
    auto pause = [&](std::chrono::milliseconds length) {
        worker->SetState(WorkerState::Pausing);
        worker->pauses_.fetch_add(1, std::memory_order_acq_rel);
        return platform::WaitForEvents({&worker->stopEvent, &pauseEvent}, length).outcome !=
               platform::WaitOutcome::Signalled;
    };
    // When the last frame ended; none before the first.
    std::optional<Clock::time_point> lastFrame;
    for (;;) {
        worker->SetState(WorkerState::Sleeping);
        const platform::WaitResult woken =
            platform::WaitForEvents({&worker->stopEvent, &worker->wakeEvent});
        if (woken.outcome == platform::WaitOutcome::Failed) return 1;
        if (woken.outcome != platform::WaitOutcome::Signalled) continue;
        if (woken.index == 0) return 0;

        // Woken soon after a frame that settled: the frames still keep their interval.
        if (lastFrame) {
            const auto early = *lastFrame + interval - Clock::now();
            if (early > Clock::duration::zero() &&
                !pause(std::chrono::ceil<std::chrono::milliseconds>(early)))
                return 0;
        }
        worker->SetState(WorkerState::Rendering);
        worker->ticks_.fetch_add(1, std::memory_order_acq_rel);
        FrameEngine::RenderTick(engine);
        lastFrame = Clock::now();
        // A frame with nothing after it (the engine reset the event) goes straight to
        // sleep: the pause would only be one more wake-up with nothing to draw.
        if (worker->wakeEvent.IsSet() && !pause(interval)) return 0;
    }
}
