// The options that set a gauge's model, shared by every program that shows or renders one:
//   --min A  --max B  --unit U  --caption C
#pragma once

#include <string>

#include "options/option_scanner.h"

namespace options {

struct GaugeModelOptions {
    double minValue = 0;
    double maxValue = 100;
    std::string unit;     // UTF-8
    std::string caption;  // UTF-8
};

inline constexpr OptionSpec kGaugeModelOptionSpecs[] = {
    {"--min", true}, {"--max", true}, {"--unit", true}, {"--caption", true}};

// `defaults` with whatever of the four options `scanned` holds. Both limits must be finite
// numbers and the minimum must not lie above the maximum; equal limits are allowed (the hook
// then rests at the bottom).
Parsed<GaugeModelOptions> ReadGaugeModelOptions(const ScannedOptions& scanned,
                                                GaugeModelOptions defaults);

// The usage lines of the four options with their defaults, for a program's --help.
std::string GaugeModelOptionsHelp(const GaugeModelOptions& defaults);

}  // namespace options
