// The crane's thresholds a gauge marks, with their rule of order. Plain C++: the
// command-line grammar reads limits with the same rule without taking in Qt.
#pragma once

#include <array>
#include <optional>
#include <string>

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

// The thresholds' names in a message, lowest first: the command line's, or an API's own.
using ThresholdNames = std::array<const char*, 4>;
inline constexpr ThresholdNames kThresholdOptionNames{"--lower-limit", "--lower-warning",
                                                      "--upper-warning", "--upper-limit"};

// Why `limits` cannot be used: a threshold that is not finite, or a pair out of order, each
// named by `names`. Empty when they are fine.
std::string LimitsProblem(const GaugeLimits& limits,
                          const ThresholdNames& names = kThresholdOptionNames);

// `limits` with the threshold at `index` in their order (0 the lower limit .. 3 the upper
// limit) set to `value` (nullopt unsets it), and every other threshold that would then break
// the order moved onto `value`, as QSlider moves one end of its range along with the other.
// Thresholds given one at a time, each once, so end at the values last given in any order
// of assignment whenever those are in order.
GaugeLimits WithThreshold(GaugeLimits limits, int index, std::optional<double> value);
