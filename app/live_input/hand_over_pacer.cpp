#include "app/live_input/hand_over_pacer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace app {

HandOverPacer::HandOverPacer(int intervalMs, std::function<void()> due)
    : intervalMs_(std::max(1, intervalMs)) {
    timer_.setSingleShot(true);
    // A coarse timer may fire a little early, before the hand-over has been earned.
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, std::move(due));
    sinceRefill_.start();
}

void HandOverPacer::Refill() {
    // In nanoseconds: whole milliseconds, dropped at every refill, would earn too little.
    const double elapsedMs = double(sinceRefill_.nsecsElapsed()) * 1e-6;
    sinceRefill_.start();
    allowance_ = std::min(kBurst, allowance_ + elapsedMs / intervalMs_);
}

bool HandOverPacer::MayHandOverNow() {
    Refill();
    if (allowance_ >= 1) return true;
    if (!timer_.isActive())
        timer_.start(int(std::ceil((1 - allowance_) * intervalMs_)));
    return false;
}

void HandOverPacer::HandedOver() {
    Refill();
    // A hand-over that did not ask (a loss's last height) spends what there is, never more.
    allowance_ = std::max(0.0, allowance_ - 1);
}

void HandOverPacer::Cancel() {
    timer_.stop();
}

}  // namespace app
