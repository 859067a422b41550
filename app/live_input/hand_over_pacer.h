// Spaces a feed's hand-overs of heights to its gauge, and the one handed over is always the
// latest. Hand-overs may come at once as long as they average at most one per interval: a
// source that sends at that rate or slower, with some jitter, is never held back, and a flood
// wakes the UI thread once per interval. The UI thread owns it.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <functional>

namespace app {

// The interval the program's feeds use: a third of a frame, so at most 100 hand-overs a
// second. A height handed over waits for the gauge's next frame anyway; holding it back for
// a whole frame added up to one more frame of lag.
inline constexpr int kHandOverIntervalMs = 10;

class HandOverPacer {
public:
    // `due` runs (on the owner's thread) once a height held back may go.
    HandOverPacer(int intervalMs, std::function<void()> due);

    // True when a height may be handed over now. Otherwise the height stays where it waits
    // and `due` is called when it may go.
    bool MayHandOverNow();
    // A height has been handed over (whether or not it asked first).
    void HandedOver();
    // Forgets a pending `due`.
    void Cancel();

private:
    // How many hand-overs may come at once after a quiet spell: two absorb a steady source's
    // jitter (one a little early, the next on time).
    static constexpr double kBurst = 2;

    void Refill();

    int intervalMs_;
    double allowance_ = kBurst;  // hand-overs that may go now, earned one per interval
    QElapsedTimer sinceRefill_;
    QTimer timer_;
};

}  // namespace app
