#include "gauge/model/reading.h"

ReadingZone ZoneOf(const GaugeLimits& limits, double value) {
    if ((limits.upperLimit && value >= *limits.upperLimit) ||
        (limits.lowerLimit && value <= *limits.lowerLimit))
        return ReadingZone::Limit;
    if ((limits.upperWarning && value >= *limits.upperWarning) ||
        (limits.lowerWarning && value <= *limits.lowerWarning))
        return ReadingZone::Warning;
    return ReadingZone::Normal;
}
