// The render threads that every gauge of a process shares. A gauge's worker asks for a turn
// at a time (at once when woken, one frame interval after its last frame while its picture
// moves); the earliest turn that is due runs on the first free thread. A worker is never on
// two threads at once, so its frames stay in order and its frame step needs no lock of its
// own against itself.
//
// Threads are made as turns need them, at most one per processor core: a turn that falls due
// while every thread is busy gets a new thread while there are cores left, so one gauge's
// slow frame holds up nobody else's on a machine with more than one core. With one gauge
// there is one thread, as there always was. A thread with no turn due waits without a time
// limit, so settled gauges cost no wake-up at all; threads end with the process.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

// What a render thread runs: one turn of a worker.
class RenderTurn {
public:
    using Clock = std::chrono::steady_clock;
    virtual ~RenderTurn() = default;
    // Runs on a render thread; returns when the next turn is due, or no time point when the
    // worker sleeps until it is woken.
    virtual std::optional<Clock::time_point> RunTurn() = 0;
};

class RenderThreads {
public:
    using Clock = RenderTurn::Clock;

    // At most `maxThreads` threads (at least one).
    explicit RenderThreads(std::size_t maxThreads);
    // Ends every thread (EndThreads).
    ~RenderThreads();
    RenderThreads(const RenderThreads&) = delete;
    RenderThreads& operator=(const RenderThreads&) = delete;

    // The process's threads: one per processor core at most.
    static RenderThreads& Shared();

    // Queues a turn of `turn` at `due`. A turn already queued keeps the earlier of the two
    // times. Returns false when no thread exists and none can be made: the turn will not run.
    bool Schedule(RenderTurn* turn, Clock::time_point due);

    // Takes `turn` out of the queue and waits until no thread runs it any more, first up to
    // `bounded` and then, after calling `onOverrun` once, without a time limit. A turn that
    // schedules itself again while it runs is taken out once it has ended. Afterwards no
    // thread touches `turn` unless it is scheduled anew.
    template <typename Overrun>
    void Withdraw(RenderTurn* turn, std::chrono::milliseconds bounded, Overrun&& onOverrun);

    // Ends every thread once its turn under way is over; turns still queued are dropped.
    // Later turns make threads anew. For the end of the application, before the thread
    // storage of its libraries goes away.
    void EndThreads();

    // Threads running now; any thread.
    std::size_t ThreadCount() const;
    std::size_t MaxThreads() const { return maxThreads_; }

private:
    void ThreadLoop();
    // Under lock_: makes a thread when a turn is due and none is free, cores allowing.
    void GrowIfNeeded();
    void Unqueue(RenderTurn* turn);
    bool RunningLocked(RenderTurn* turn) const;

    const std::size_t maxThreads_;
    // Guards everything below; never held while a turn runs, and taken under a worker's
    // own lock (when it schedules itself), never the other way round.
    mutable std::mutex lock_;
    // Woken when a turn is queued ahead of the others (a thread's wait may end sooner) and
    // when the threads are to end.
    std::condition_variable queued_;
    // Woken when a turn has ended, for Withdraw.
    std::condition_variable turnEnded_;
    // The queued turns by due time, ties in the order they came; and where each one stands.
    std::multimap<Clock::time_point, RenderTurn*> queue_;
    std::unordered_map<RenderTurn*, std::multimap<Clock::time_point, RenderTurn*>::iterator>
        queuedAt_;
    // Turns running now, with how many threads run them (a turn that schedules itself may
    // start on a second thread just before the first has left it).
    std::unordered_map<RenderTurn*, int> running_;
    std::vector<std::thread> threads_;
    std::size_t waiting_ = 0;  // threads waiting for a turn
    bool ending_ = false;
};

template <typename Overrun>
void RenderThreads::Withdraw(RenderTurn* turn, std::chrono::milliseconds bounded,
                             Overrun&& onOverrun) {
    std::unique_lock lock(lock_);
    Unqueue(turn);
    if (!turnEnded_.wait_for(lock, bounded, [&] { return !RunningLocked(turn); })) {
        lock.unlock();
        onOverrun();
        lock.lock();
        turnEnded_.wait(lock, [&] { return !RunningLocked(turn); });
    }
    // A turn that ran on while the stop came in may have queued the next one.
    Unqueue(turn);
}
