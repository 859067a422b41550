/*
 * Flags are read and written under their group's mutex, and a wait holds that mutex while it
 * checks its list, so no Set can slip in between the check and the sleep. Set notifies after
 * releasing the lock, and the woken waiters take it again to look. WaitForEvents goes through
 * EventWait, the friend that can reach the private flags and the group.
 */
#include "platform/threads/manual_reset_event.h"

#include <utility>

namespace platform {

ManualResetEvent::ManualResetEvent() : ManualResetEvent(std::make_shared<EventGroup>()) {}

ManualResetEvent::ManualResetEvent(std::shared_ptr<EventGroup> group) : group_(std::move(group)) {
    // A null group is replaced here, so the other methods can use group_ unchecked.
    if (!group_) group_ = std::make_shared<EventGroup>();
}

void ManualResetEvent::Set() {
    // Once the flag is set a waiter may return and destroy this event, so the notification
    // must not reach the group through it: hold the group here.
    const std::shared_ptr<EventGroup> group = group_;
    {
        std::lock_guard lock(group->mutex_);
        signalled_ = true;
    }
    // Every waiter of the group wakes and looks at its own events again.
    group->changed_.notify_all();
}

void ManualResetEvent::Reset() {
    std::lock_guard lock(group_->mutex_);
    signalled_ = false;
}

bool ManualResetEvent::IsSet() const {
    std::lock_guard lock(group_->mutex_);
    return signalled_;
}

struct EventWait {
    static WaitResult Run(std::initializer_list<ManualResetEvent*> events,
                          std::optional<std::chrono::milliseconds> timeout) {
        if (events.size() == 0) return {WaitOutcome::Failed, 0};
        EventGroup* group = nullptr;
        for (ManualResetEvent* e : events) {
            if (!e) return {WaitOutcome::Failed, 0};
            if (!group) group = e->group_.get();
            // An event of another group has its flag under another mutex and notifies another
            // condition variable, so this wait could sleep through its Set.
            if (e->group_.get() != group) return {WaitOutcome::Failed, 0};
        }

        std::optional<std::size_t> found;
        auto firstSignalled = [&] {
            std::size_t i = 0;
            for (ManualResetEvent* e : events) {
                if (e->signalled_) {
                    // Runs with the lock held; if the second and third events are set, found is 1.
                    found = i;
                    return true;
                }
                ++i;
            }
            return false;
        };

        std::unique_lock lock(group->mutex_);
        if (!timeout) {
            group->changed_.wait(lock, firstSignalled);
        } else {
            // The deadline is fixed once, so wake-ups for other events of the group don't prolong
            // the wait. The flags are checked before sleeping, so a zero timeout still reports an
            // event already set.
            const auto deadline = std::chrono::steady_clock::now() + *timeout;
            if (!group->changed_.wait_until(lock, deadline, firstSignalled))
                return {WaitOutcome::TimedOut, 0};
        }
        return {WaitOutcome::Signalled, *found};
    }
};

WaitResult WaitForEvents(std::initializer_list<ManualResetEvent*> events,
                         std::optional<std::chrono::milliseconds> timeout) {
    return EventWait::Run(events, timeout);
}

}  // namespace platform
