#include "gauge/engine/stale_clock.h"

#include <algorithm>
#include <climits>

StaleClock::StaleClock() {
    timer_.setSingleShot(true);
    // A coarse timer may fire up to 5 % early, which at a stale time of minutes would show
    // a live reading as stale seconds before its time.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &StaleClock::Due);
}

void StaleClock::Restart(std::chrono::milliseconds age) {
    // A billion seconds is older than any reading can usefully be, and keeps the clock's
    // arithmetic far from its range's end.
    lastValue_ = std::chrono::steady_clock::now() -
                 std::clamp(age, std::chrono::milliseconds(0),
                            std::chrono::milliseconds(std::chrono::seconds(1'000'000'000)));
    heldStale_ = false;
}

Staleness StaleClock::Now(std::chrono::milliseconds staleAfter) const {
    const auto age = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - lastValue_);
    return StalenessAt(age, staleAfter, heldStale_);
}

void StaleClock::Arm(std::optional<std::chrono::milliseconds> wait) {
    if (!wait) {
        timer_.stop();
        return;
    }
    // A timer counts in int milliseconds; a longer wait is taken in parts, each ending in a
    // review that arms the next.
    timer_.start(
        std::clamp(*wait, std::chrono::milliseconds(0), std::chrono::milliseconds(INT_MAX)));
}
