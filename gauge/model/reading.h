// The reading a gauge shows, beside its value: whether the value is current (its state) and
// where it stands against the crane's limits (its zone).
#pragma once

#include <liftview/reading.h>

#include "gauge/model/gauge_limits.h"

// The gauge's own code spells the reading's enums without the library's namespace.
using ReadingState = liftview::ReadingState;
using ReadingZone = liftview::ReadingZone;

// The stale age of a reading whose measurement time is unknown (a broker's retained message:
// the last known height, of no known age). Words say "age unknown" rather than a count.
inline constexpr int kUnknownStaleAge = -1;

// The zone of `value` (the latest reading, not the eased hook): Limit at or beyond a limit,
// Warning at or beyond a warning threshold, Normal otherwise or without thresholds.
ReadingZone ZoneOf(const GaugeLimits& limits, double value);
