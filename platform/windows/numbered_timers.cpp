#include "platform/windows/numbered_timers.h"

#include <QObject>
#include <QTimerEvent>

namespace platform {

bool NumberedTimers::SetTimer(unsigned id, int periodMs) {
    if (periodMs < 0) return false;
    auto& timer = timers_[id];
    if (!timer) timer = std::make_unique<QBasicTimer>();
    timer->start(periodMs, Qt::PreciseTimer, &owner_);
    return timer->isActive();
}

bool NumberedTimers::KillTimer(unsigned id) {
    const auto found = timers_.find(id);
    if (found == timers_.end()) return false;
    const bool wasRunning = found->second->isActive();
    timers_.erase(found);
    return wasRunning;
}

bool NumberedTimers::IsRunning(unsigned id) const {
    const auto found = timers_.find(id);
    return found != timers_.end() && found->second->isActive();
}

std::optional<unsigned> NumberedTimers::IdOf(const QTimerEvent& event) const {
    for (const auto& [id, timer] : timers_)
        if (timer->isActive() && timer->timerId() == event.timerId()) return id;
    return std::nullopt;
}

}  // namespace platform
