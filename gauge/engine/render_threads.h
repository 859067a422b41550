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
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

class RenderThreads {
public:
    using Clock = std::chrono::steady_clock;
    // What a render thread runs: one turn of a worker. Returns when the worker's next turn
    // is due, or no time point when it sleeps until it is woken.
    using Turn = std::function<std::optional<Clock::time_point>()>;
    // Names a worker's turns: at most one of them waits in the queue at a time.
    using Owner = const void*;

    // At most `maxThreads` threads (at least one).
    explicit RenderThreads(std::size_t maxThreads);
    // Ends every thread (EndThreads).
    ~RenderThreads();
    RenderThreads(const RenderThreads&) = delete;
    RenderThreads& operator=(const RenderThreads&) = delete;

    // The process's threads: one per processor core at most.
    static RenderThreads& Shared();

    // Queues `turn` of `owner` at `due`. When a turn of the owner is queued already, the
    // earlier of the two times stays. Returns false when no thread exists and none can be
    // made: the turn will not run.
    bool Schedule(Owner owner, Turn turn, Clock::time_point due);

    // Takes the owner's turn out of the queue and waits until no thread runs one any more,
    // first up to `bounded` and then, after calling `onOverrun` once, without a time limit.
    // A turn that asks for the next while it runs is taken out once it has ended.
    // Afterwards no thread runs a turn of the owner unless one is scheduled anew.
    template <typename Overrun>
    void Withdraw(Owner owner, std::chrono::milliseconds bounded, Overrun&& onOverrun);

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
    struct Queued {
        Owner owner;
        Turn turn;
    };
    using Queue = std::multimap<Clock::time_point, Queued>;
    void QueueLocked(Owner owner, Turn turn, Clock::time_point due);
    void Unqueue(Owner owner);
    bool RunningLocked(Owner owner) const;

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
    Queue queue_;
    std::unordered_map<Owner, Queue::iterator> queuedAt_;
    // Owners whose turns run now, with how many threads run them (a turn that schedules the
    // next may see it start on a second thread just before the first has left it).
    std::unordered_map<Owner, int> running_;
    std::vector<std::thread> threads_;
    std::size_t waiting_ = 0;  // threads waiting for a turn
    bool ending_ = false;
};

template <typename Overrun>
void RenderThreads::Withdraw(Owner owner, std::chrono::milliseconds bounded, Overrun&& onOverrun) {
    std::unique_lock lock(lock_);
    Unqueue(owner);
    if (!turnEnded_.wait_for(lock, bounded, [&] { return !RunningLocked(owner); })) {
        lock.unlock();
        onOverrun();
        lock.lock();
        turnEnded_.wait(lock, [&] { return !RunningLocked(owner); });
    }
    // A turn that ran on while the stop came in may have queued the next one.
    Unqueue(owner);
}
