// Which thresholds the hook stands at or beyond, with hysteresis: a threshold once reached
// stays held until the height has moved back past it by the hysteresis, so a hook standing
// on a threshold does not raise and clear its alarm with every jitter of the sensor.
#pragma once

#include "gauge/model/reading.h"

namespace app {

struct ThresholdHolds {
    bool lowerLimit = false;
    bool lowerWarning = false;
    bool upperWarning = false;
    bool upperLimit = false;

    bool AnyLimit() const { return lowerLimit || upperLimit; }
    bool AnyWarning() const { return lowerWarning || upperWarning; }
    bool operator==(const ThresholdHolds&) const = default;
};

// The thresholds held at `height`, given those held before. An upper threshold T is reached
// at T and held while the height stays at or above T - hysteresis; a lower threshold T is
// reached at T and held while the height stays at or below T + hysteresis. With a hysteresis
// of 0 this is the gauge's own zone (ZoneOf). Unset thresholds are never held.
ThresholdHolds HoldThresholds(const GaugeLimits& limits, double hysteresis,
                              const ThresholdHolds& before, double height);

}  // namespace app
