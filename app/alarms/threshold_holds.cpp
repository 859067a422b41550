#include "app/alarms/threshold_holds.h"

namespace app {
namespace {

bool HoldUpper(const std::optional<double>& threshold, double hysteresis, bool held,
               double height) {
    if (!threshold) return false;
    return height >= *threshold || (held && height >= *threshold - hysteresis);
}

bool HoldLower(const std::optional<double>& threshold, double hysteresis, bool held,
               double height) {
    if (!threshold) return false;
    return height <= *threshold || (held && height <= *threshold + hysteresis);
}

}  // namespace

ThresholdHolds HoldThresholds(const GaugeLimits& limits, double hysteresis,
                              const ThresholdHolds& before, double height) {
    return {HoldLower(limits.lowerLimit, hysteresis, before.lowerLimit, height),
            HoldLower(limits.lowerWarning, hysteresis, before.lowerWarning, height),
            HoldUpper(limits.upperWarning, hysteresis, before.upperWarning, height),
            HoldUpper(limits.upperLimit, hysteresis, before.upperLimit, height)};
}

}  // namespace app
