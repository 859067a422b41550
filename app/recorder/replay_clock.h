// The time of a replay: where in the recording it stands, how fast it runs, whether it is
// paused. Plain arithmetic on the monotonic clock, so that tests give the times.
#pragma once

#include <cstdint>

namespace recorder {

class ReplayClock {
public:
    // From `fromMs` in a recording covering `startMs` to `endMs`, at `speed` times real time,
    // starting at the monotonic time `nowMs`.
    ReplayClock(std::int64_t startMs, std::int64_t endMs, std::int64_t fromMs, int speed,
                std::int64_t nowMs);

    // The recording's time at the monotonic time `nowMs` (it stops at the end).
    std::int64_t Position(std::int64_t nowMs) const;
    bool Paused() const { return paused_; }
    int Speed() const { return speed_; }

    void TogglePause(std::int64_t nowMs);
    // Forward (positive) or back, kept within the recording.
    void Seek(std::int64_t deltaMs, std::int64_t nowMs);
    void SetSpeed(int speed, std::int64_t nowMs);
    void ToStart(std::int64_t nowMs);

    // Real milliseconds until the recording reaches `recordedMs`; -1 while paused or when
    // that time has passed or lies past the end.
    std::int64_t WaitUntil(std::int64_t recordedMs, std::int64_t nowMs) const;

private:
    void Anchor(std::int64_t positionMs, std::int64_t nowMs);

    std::int64_t startMs_;
    std::int64_t endMs_;
    std::int64_t anchorRecordedMs_;  // the recording's time at anchorNowMs_
    std::int64_t anchorNowMs_;
    int speed_;
    bool paused_ = false;
};

}  // namespace recorder
