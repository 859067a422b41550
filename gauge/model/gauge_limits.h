// The crane's thresholds a gauge marks, with their rule of order. Plain C++: the
// command-line grammar reads limits with the same rule without taking in Qt.
#pragma once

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

// Why `limits` cannot be used: a threshold that is not finite, or a pair out of order
// (named by the thresholds' option names, "--lower-warning" ...). Empty when they are fine.
std::string LimitsProblem(const GaugeLimits& limits);
