#include "gauge/engine/render_threads.h"

#include <algorithm>
#include <system_error>

#include "platform/threads/thread_name.h"

RenderThreads::RenderThreads(std::size_t maxThreads)
    : maxThreads_(std::max<std::size_t>(maxThreads, 1)) {}

RenderThreads::~RenderThreads() {
    EndThreads();
}

void RenderThreads::EndThreads() {
    std::vector<std::thread> ending;
    {
        std::lock_guard lock(lock_);
        ending_ = true;
        ending.swap(threads_);
    }
    queued_.notify_all();
    for (std::thread& thread : ending) thread.join();
    std::lock_guard lock(lock_);
    queue_.clear();
    queuedAt_.clear();
    ending_ = false;
}

RenderThreads& RenderThreads::Shared() {
    // Made by the first gauge that starts; its threads are joined when the process ends,
    // after every gauge has stopped its worker.
    static RenderThreads shared(std::max(1u, std::thread::hardware_concurrency()));
    return shared;
}

bool RenderThreads::Schedule(Owner owner, Turn turn, Clock::time_point due) {
    std::lock_guard lock(lock_);
    if (ending_) return false;
    const auto queued = queuedAt_.find(owner);
    if (queued != queuedAt_.end()) {
        if (queued->second->first <= due) return true;
        queue_.erase(queued->second);
        queuedAt_.erase(queued);
    }
    QueueLocked(owner, std::move(turn), due);
    GrowIfNeeded();
    if (threads_.empty()) {
        Unqueue(owner);
        return false;
    }
    // A waiting thread may be waiting for a later turn, or for none.
    if (queue_.begin()->second.owner == owner) queued_.notify_one();
    return true;
}

void RenderThreads::QueueLocked(Owner owner, Turn turn, Clock::time_point due) {
    queuedAt_.emplace(owner, queue_.emplace(due, Queued{owner, std::move(turn)}));
}

std::size_t RenderThreads::ThreadCount() const {
    std::lock_guard lock(lock_);
    return threads_.size();
}

void RenderThreads::GrowIfNeeded() {
    // Some thread must be free to take the next turn when it falls due, unless every core
    // already has one.
    if (waiting_ > 0 || queue_.empty() || threads_.size() >= maxThreads_) return;
    try {
        threads_.emplace_back([this] { ThreadLoop(); });
    } catch (const std::system_error&) {
        // The threads there are take the turns in order.
    }
}

void RenderThreads::Unqueue(Owner owner) {
    const auto queued = queuedAt_.find(owner);
    if (queued == queuedAt_.end()) return;
    queue_.erase(queued->second);
    queuedAt_.erase(queued);
}

bool RenderThreads::RunningLocked(Owner owner) const {
    return running_.count(owner) > 0;
}

void RenderThreads::ThreadLoop() {
    platform::NameThisThread("gauge-render");
    std::unique_lock lock(lock_);
    while (!ending_) {
        if (queue_.empty()) {
            ++waiting_;
            queued_.wait(lock);
            --waiting_;
            continue;
        }
        const auto head = queue_.begin();
        // A copy: the queue's entry may go (a stop, a sooner turn) while this thread waits.
        const Clock::time_point headDue = head->first;
        if (headDue > Clock::now()) {
            ++waiting_;
            queued_.wait_until(lock, headDue);
            --waiting_;
            continue;
        }
        Queued next = std::move(head->second);
        Unqueue(next.owner);
        ++running_[next.owner];
        GrowIfNeeded();
        lock.unlock();
        const std::optional<Clock::time_point> due = next.turn();
        lock.lock();
        // Queued again before the turn counts as ended, so that a Withdraw waiting for its
        // end finds the next turn and takes it out.
        if (due && !queuedAt_.count(next.owner))
            QueueLocked(next.owner, std::move(next.turn), *due);
        if (--running_[next.owner] == 0) running_.erase(next.owner);
        turnEnded_.notify_all();
    }
}
