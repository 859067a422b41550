#include "app/station/station_options.h"

#include <algorithm>
#include <iterator>

#include "app/program_options.h"

namespace app {
namespace {

const options::OptionSpec* FindSpec(std::span<const options::OptionSpec> specs,
                                    std::string_view name) {
    const auto it = std::find_if(specs.begin(), specs.end(),
                                 [&](const options::OptionSpec& spec) { return spec.name == name; });
    return it == specs.end() ? nullptr : &*it;
}

}  // namespace

std::optional<Theme> ThemeNamed(std::string_view name) {
    if (name == "day") return Theme::Day;
    if (name == "night") return Theme::Night;
    if (name == "auto") return Theme::Auto;
    return std::nullopt;
}

options::Parsed<std::optional<StationCommandLine>> ReadStationCommandLine(
    std::span<const std::string> args) {
    std::vector<options::OptionSpec> specs = ProgramOptionSpecs();
    specs.insert(specs.end(), std::begin(kStationOptionSpecs), std::end(kStationOptionSpecs));
    if (options::FindInfoRequest(args, specs) != options::InfoRequest::None)
        return std::optional<StationCommandLine>();
    const auto scanned = options::ScanOptions(args, specs);
    if (!scanned) {
        // A line of the plain program keeps the plain program's own answer.
        const bool named = std::any_of(args.begin(), args.end(), [](const std::string& arg) {
            return FindSpec(kStationOptionSpecs, std::string_view(arg).substr(0, arg.find('=')));
        });
        if (named) return scanned.error();
        return std::optional<StationCommandLine>();
    }
    const bool station =
        std::any_of(std::begin(kStationOptionSpecs), std::end(kStationOptionSpecs),
                    [&](const options::OptionSpec& spec) { return scanned->Has(spec.name); });
    if (!station) return std::optional<StationCommandLine>();

    StationCommandLine line;
    if (const std::string* config = scanned->Value("--config")) {
        if (config->empty()) return options::Refuse("--config", "needs a file");
        line.config = *config;
    }
    if (scanned->Has("--fullscreen")) line.fullscreen = true;
    if (const std::string* theme = scanned->Value("--theme")) {
        line.theme = ThemeNamed(*theme);
        if (!line.theme)
            return options::Refuse("--theme", "must be day, night or auto, not '" + *theme + "'");
    }
    if (const std::string* units = scanned->Value("--units")) {
        line.units = LengthUnitNamed(*units);
        if (!line.units) return options::Refuse("--units", "must be m or ft, not '" + *units + "'");
    }
    // Everything else, as given: the scan above has found the line well formed.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const std::string_view name = std::string_view(arg).substr(0, arg.find('='));
        const options::OptionSpec* spec = FindSpec(specs, name);
        const bool valueFollows = spec && spec->takesValue && name.size() == arg.size();
        if (!FindSpec(kStationOptionSpecs, name)) {
            line.hoistArgs.push_back(arg);
            if (valueFollows) line.hoistArgs.push_back(args[i + 1]);
        }
        if (valueFollows) ++i;
    }
    return std::optional(std::move(line));
}

std::string StationOptionsHelp() {
    return "A station (any of these; one hoist from the options above without --config):\n"
           "  --config FILE  the site file (TOML): the station and its hoists, side by side;\n"
           "                 with one hoist, the options above override the file's\n"
           "  --fullscreen   fill the screen without a frame, the pointer hidden when still;\n"
           "                 Ctrl+Shift+Q ends the station (Escape does not)\n"
           "  --theme day|night|auto  the colours (default day; F6 switches at run time)\n"
           "  --units m|ft   heights shown in metres or feet (the sources' stay as sent)\n";
}

}  // namespace app
