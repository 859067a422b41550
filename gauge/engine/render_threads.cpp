#include "gauge/engine/render_threads.h"

#include <algorithm>
#include <system_error>

#include "platform/threads/thread_name.h"

RenderThreads::RenderThreads(std::size_t maxThreads) : maxThreads_(std::max<std::size_t>(maxThreads, 1)) {}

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

bool RenderThreads::Schedule(RenderTurn* turn, Clock::time_point due) {
    std::lock_guard lock(lock_);
    if (ending_) return false;
    const auto queued = queuedAt_.find(turn);
    if (queued != queuedAt_.end()) {
        if (queued->second->first <= due) return true;
        queue_.erase(queued->second);
        queuedAt_.erase(queued);
    }
    const auto at = queue_.emplace(due, turn);
    queuedAt_.emplace(turn, at);
    GrowIfNeeded();
    if (threads_.empty()) {
        Unqueue(turn);
        return false;
    }
    // A waiting thread may be waiting for a later turn, or for none.
    if (at == queue_.begin()) queued_.notify_one();
    return true;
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

void RenderThreads::Unqueue(RenderTurn* turn) {
    const auto queued = queuedAt_.find(turn);
    if (queued == queuedAt_.end()) return;
    queue_.erase(queued->second);
    queuedAt_.erase(queued);
}

bool RenderThreads::RunningLocked(RenderTurn* turn) const {
    return running_.count(turn) > 0;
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
        if (head->first > Clock::now()) {
            ++waiting_;
            queued_.wait_until(lock, head->first);
            --waiting_;
            continue;
        }
        RenderTurn* turn = head->second;
        Unqueue(turn);
        ++running_[turn];
        GrowIfNeeded();
        lock.unlock();
        const std::optional<Clock::time_point> next = turn->RunTurn();
        lock.lock();
        // Queued again before the turn counts as ended, so that a Withdraw waiting for its
        // end finds the next turn and takes it out.
        if (next && !queuedAt_.count(turn)) queuedAt_.emplace(turn, queue_.emplace(*next, turn));
        if (--running_[turn] == 0) running_.erase(turn);
        turnEnded_.notify_all();
    }
}
