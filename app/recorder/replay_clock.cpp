#include "app/recorder/replay_clock.h"

#include <algorithm>

namespace recorder {

ReplayClock::ReplayClock(std::int64_t startMs, std::int64_t endMs, std::int64_t fromMs,
                         int speed, std::int64_t nowMs)
    : startMs_(startMs),
      endMs_(std::max(startMs, endMs)),
      anchorRecordedMs_(std::clamp(fromMs, startMs, std::max(startMs, endMs))),
      anchorNowMs_(nowMs),
      speed_(std::max(1, speed)) {}

std::int64_t ReplayClock::Position(std::int64_t nowMs) const {
    if (paused_) return anchorRecordedMs_;
    return std::min(endMs_, anchorRecordedMs_ + (nowMs - anchorNowMs_) * speed_);
}

void ReplayClock::Anchor(std::int64_t positionMs, std::int64_t nowMs) {
    anchorRecordedMs_ = std::clamp(positionMs, startMs_, endMs_);
    anchorNowMs_ = nowMs;
}

void ReplayClock::TogglePause(std::int64_t nowMs) {
    Anchor(Position(nowMs), nowMs);
    paused_ = !paused_;
}

void ReplayClock::Seek(std::int64_t deltaMs, std::int64_t nowMs) {
    Anchor(Position(nowMs) + deltaMs, nowMs);
}

void ReplayClock::SetSpeed(int speed, std::int64_t nowMs) {
    Anchor(Position(nowMs), nowMs);
    speed_ = std::max(1, speed);
}

void ReplayClock::ToStart(std::int64_t nowMs) { Anchor(startMs_, nowMs); }

std::int64_t ReplayClock::WaitUntil(std::int64_t recordedMs, std::int64_t nowMs) const {
    const std::int64_t position = Position(nowMs);
    if (paused_ || recordedMs <= position || recordedMs > endMs_) return -1;
    return (recordedMs - position + speed_ - 1) / speed_;
}

}  // namespace recorder
