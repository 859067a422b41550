#include "gauge/model/gauge_limits.h"

#include <array>
#include <cmath>

namespace {

// The four thresholds lowest first, for reading (const limits) or for changing them.
template <class Limits>
auto Ordered(Limits& limits) {
    return std::array{&limits.lowerLimit, &limits.lowerWarning, &limits.upperWarning,
                      &limits.upperLimit};
}

}  // namespace

std::string LimitsProblem(const GaugeLimits& limits, const ThresholdNames& names) {
    const auto ordered = Ordered(limits);
    for (std::size_t i = 0; i < ordered.size(); ++i)
        if (*ordered[i] && !std::isfinite(**ordered[i]))
            return std::string(names[i]) + " must be a finite number";
    // Every pair that is set must keep the order, not only neighbours: a missing one between
    // them does not excuse the two around it.
    for (std::size_t i = 0; i < ordered.size(); ++i)
        for (std::size_t j = i + 1; j < ordered.size(); ++j)
            if (*ordered[i] && *ordered[j] && **ordered[i] > **ordered[j])
                return std::string(names[i]) + " must not lie above " + names[j];
    return {};
}

GaugeLimits WithThreshold(GaugeLimits limits, int index, std::optional<double> value) {
    const auto ordered = Ordered(limits);
    *ordered[index] = value;
    if (!value) return limits;
    for (int i = 0; i < 4; ++i) {
        std::optional<double>& other = *ordered[i];
        if (!other) continue;
        if ((i < index && *other > *value) || (i > index && *other < *value)) other = value;
    }
    return limits;
}
