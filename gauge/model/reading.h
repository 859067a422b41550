// The reading a gauge shows, beside its value: whether the value is current (its state) and
// where it stands against the crane's limits (its zone).
#pragma once

#include <optional>
#include <string>

// Whether the value on the gauge is current.
enum class ReadingState {
    Waiting,  // no value has arrived yet
    Live,     // a value arrived within the stale time
    Stale,    // no good value for longer than the stale time; the last value stays
    Lost,     // the source has ended or disconnected; the last value stays
};

// The stale age of a reading whose measurement time is unknown (a broker's retained message:
// the last known height, of no known age). Words say "age unknown" rather than a count.
inline constexpr int kUnknownStaleAge = -1;

// Where the latest reading stands against the limits.
enum class ReadingZone {
    Normal,
    Warning,  // at or beyond a warning threshold
    Limit,    // at or beyond a limit
};

// Up to four thresholds in the gauge's units, each optional, ordered
// lowerLimit <= lowerWarning <= upperWarning <= upperLimit.
struct GaugeLimits {
    std::optional<double> lowerLimit;
    std::optional<double> lowerWarning;
    std::optional<double> upperWarning;
    std::optional<double> upperLimit;

    bool Any() const { return lowerLimit || lowerWarning || upperWarning || upperLimit; }
    bool operator==(const GaugeLimits&) const = default;
};

// Why `limits` cannot be used: a threshold that is not finite, or a pair out of order
// (named by the thresholds' option names, "--lower-warning" ...). Empty when they are fine.
std::string LimitsProblem(const GaugeLimits& limits);

// The zone of `value` (the latest reading, not the eased hook): Limit at or beyond a limit,
// Warning at or beyond a warning threshold, Normal otherwise or without thresholds.
ReadingZone ZoneOf(const GaugeLimits& limits, double value);
