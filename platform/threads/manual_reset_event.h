// Events with manual reset: once set, an event stays signalled, and every wait on it
// returns, until it is reset. Events that are waited on together share one EventGroup
// (one mutex and one condition variable), so a single wait can watch several flags and
// report the first signalled one in the order given.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>

namespace platform {

// The mutex and condition variable behind a set of events. Events keep their group alive.
class EventGroup {
public:
    EventGroup() = default;
    EventGroup(const EventGroup&) = delete;
    EventGroup& operator=(const EventGroup&) = delete;

private:
    friend class ManualResetEvent;
    friend struct EventWait;
    // Guards the flags of every event of the group, so one wait sees them all at once.
    std::mutex mutex_;
    // Woken on every Set of any event of the group; waiters re-check their own flags.
    std::condition_variable changed_;
};

class ManualResetEvent {
public:
    // Not signalled, in a group of its own.
    ManualResetEvent();
    // Not signalled, in `group`, so that it can be waited on together with the group's
    // other events.
    explicit ManualResetEvent(std::shared_ptr<EventGroup> group);
    ManualResetEvent(const ManualResetEvent&) = delete;
    ManualResetEvent& operator=(const ManualResetEvent&) = delete;

    void Set();
    void Reset();
    bool IsSet() const;
    const std::shared_ptr<EventGroup>& Group() const { return group_; }

private:
    friend struct EventWait;
    std::shared_ptr<EventGroup> group_;
    bool signalled_ = false;  // guarded by group_->mutex_
};

enum class WaitOutcome { Signalled, TimedOut, Failed };

struct WaitResult {
    WaitOutcome outcome = WaitOutcome::Failed;
    // With Signalled: the position, in the list given, of the first signalled event.
    std::size_t index = 0;
};

// Waits until one of `events` is signalled and reports the first signalled one in list
// order; without `timeout` it waits for as long as it takes. Fails at once when the list
// is empty, holds a null event or mixes events of different groups.
WaitResult WaitForEvents(std::initializer_list<ManualResetEvent*> events,
                         std::optional<std::chrono::milliseconds> timeout = std::nullopt);

}  // namespace platform
