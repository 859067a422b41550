// The command-line options of a station, beside the options of one hoist:
//   --config FILE     the site file: the station and its hoists
//   --fullscreen      the whole screen, no frame, the pointer hidden while still
//   --theme day|night|auto
//   --units m|ft      heights shown in metres or feet
// Any of them makes the program a station; without them it is the program it always was.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/station/length_units.h"
#include "options/option_scanner.h"
#include "options/usage_error.h"

namespace app {

enum class Theme { Day, Night, Auto };

// "day", "night" or "auto"; nothing for anything else.
std::optional<Theme> ThemeNamed(std::string_view name);

inline constexpr options::OptionSpec kStationOptionSpecs[] = {
    {"--config", true}, {"--fullscreen", false}, {"--theme", true}, {"--units", true}};

struct StationCommandLine {
    std::optional<std::string> config;
    std::optional<bool> fullscreen;
    std::optional<Theme> theme;
    std::optional<LengthUnit> units;
    // The hoist's options, in the order given: a station without a site file is this one
    // hoist; with one, they override the file's only hoist.
    std::vector<std::string> hoistArgs;
};

// The station's part of the arguments after the program name; nothing when none of the
// station's options is given (or --help or --version is asked for).
options::Parsed<std::optional<StationCommandLine>> ReadStationCommandLine(
    std::span<const std::string> args);

// The usage lines of these options, for --help.
std::string StationOptionsHelp();

}  // namespace app
