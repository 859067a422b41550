// The options that set a gauge's limits, shared by the program and the render tool:
//   --lower-limit X  --lower-warning X  --upper-warning X  --upper-limit X
#pragma once

#include <string>

#include "gauge/model/gauge_limits.h"
#include "options/option_scanner.h"

namespace options {

inline constexpr OptionSpec kLimitOptionSpecs[] = {{"--lower-limit", true},
                                                   {"--lower-warning", true},
                                                   {"--upper-warning", true},
                                                   {"--upper-limit", true}};

// The thresholds `scanned` holds, any subset of the four. Each is a finite number, in the
// gauge's units, and may lie outside the range (it is then marked at the bar's end); those
// given must keep the order lower limit <= lower warning <= upper warning <= upper limit,
// else the usage error names the two options out of order.
Parsed<GaugeLimits> ReadLimitOptions(const ScannedOptions& scanned);

// The usage lines of the four options, for a program's --help.
std::string LimitOptionsHelp();

}  // namespace options
