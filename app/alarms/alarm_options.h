// The command-line options of the alarms:
//   --hysteresis X   how far the height must move back before a threshold lets go
//   --stale-alarm    a stale reading raises the sensor alarm, as a lost one does
//   --no-sound       the alarms are shown, never sounded
#pragma once

#include <string>

#include "gauge/model/reading.h"
#include "options/option_scanner.h"
#include "options/usage_error.h"

namespace app {

inline constexpr options::OptionSpec kAlarmOptionSpecs[] = {
    {"--hysteresis", true}, {"--stale-alarm", false}, {"--no-sound", false}};

struct AlarmOptions {
    double hysteresis = 0;
    bool staleIsAlarm = false;
    bool sound = true;
    bool operator==(const AlarmOptions&) const = default;
};

// The alarm options `scanned` holds. A hysteresis is a finite number, not negative, and only
// goes with a threshold; --stale-alarm only with live input.
options::Parsed<AlarmOptions> ReadAlarmOptions(const options::ScannedOptions& scanned,
                                               const GaugeLimits& limits, bool liveInput);

// The usage lines of these options, for --help.
std::string AlarmOptionsHelp();

}  // namespace app
