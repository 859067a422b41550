#include "gauge/model/gauge_limits.h"

#include <array>
#include <cmath>

namespace {

struct NamedThreshold {
    const char* name;
    const std::optional<double>* value;
};

}  // namespace

std::string LimitsProblem(const GaugeLimits& limits) {
    const std::array<NamedThreshold, 4> ordered{{{"--lower-limit", &limits.lowerLimit},
                                                 {"--lower-warning", &limits.lowerWarning},
                                                 {"--upper-warning", &limits.upperWarning},
                                                 {"--upper-limit", &limits.upperLimit}}};
    for (const auto& t : ordered)
        if (*t.value && !std::isfinite(**t.value))
            return std::string(t.name) + " must be a finite number";
    // Every pair that is set must keep the order, not only neighbours: a missing one between
    // them does not excuse the two around it.
    for (std::size_t i = 0; i < ordered.size(); ++i)
        for (std::size_t j = i + 1; j < ordered.size(); ++j)
            if (*ordered[i].value && *ordered[j].value && **ordered[i].value > **ordered[j].value)
                return std::string(ordered[i].name) + " must not lie above " + ordered[j].name;
    return {};
}
