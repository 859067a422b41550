// Timers addressed by the number their owner gives them, as window timers are. Each id runs
// at most one timer; starting an id that runs restarts it with the new period. The owner's
// timerEvent asks IdOf which of its numbered timers, if any, has fired.
#pragma once

#include <QBasicTimer>
#include <map>
#include <memory>
#include <optional>

class QObject;
class QTimerEvent;

namespace platform {

class NumberedTimers {
public:
    explicit NumberedTimers(QObject& owner) : owner_(owner) {}
    NumberedTimers(const NumberedTimers&) = delete;
    NumberedTimers& operator=(const NumberedTimers&) = delete;

    // Starts (or restarts) timer `id` with a period in milliseconds. False for a period below 0.
    bool SetTimer(unsigned id, int periodMs);
    // Stops timer `id`; false when it was not running.
    bool KillTimer(unsigned id);
    bool IsRunning(unsigned id) const;
    // The number of the timer behind `event`, or nothing when it is not one of these.
    std::optional<unsigned> IdOf(const QTimerEvent& event) const;

private:
    QObject& owner_;
    std::map<unsigned, std::unique_ptr<QBasicTimer>> timers_;
};

}  // namespace platform
