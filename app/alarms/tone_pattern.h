// The alarm sounds as samples: the warning's intermittent beep and the limit's continuous
// tone, unlike in both pitch and rhythm so that nobody takes one for the other.
#pragma once

#include <cstdint>
#include <span>

#include "app/alarms/alarm_set.h"

namespace app {

inline constexpr int kToneSampleRate = 48000;  // mono, signed 16 bits
inline constexpr double kWarningPitchHz = 880;
inline constexpr int kWarningBeepMs = 250;  // sounding, then as long silent
inline constexpr double kLimitPitchHz = 1760;

// Fills `out` with the samples of `sound` from sample number `first` on (counted from the
// sound's start). None is silence.
void FillTone(AlarmSound sound, std::int64_t first, std::span<std::int16_t> out);

}  // namespace app
