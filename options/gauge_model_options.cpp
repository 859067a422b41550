/*
 * Turns scanned options into a gauge's range, unit and caption, starting from the caller's
 * defaults and replacing only what was given. Limits go through ParseFiniteNumber, and the first
 * error ends the reading. The help text prints its defaults with the same number formatting as the
 * range error.
 */
#include "options/gauge_model_options.h"

#include <charconv>
#include <system_error>

#include "options/decimal_number.h"

namespace options {
namespace {

// Shortest text that reads back as the same double, the same in every locale.
std::string NumberText(double value) {
    // The shortest form of a double takes at most 24 characters, as in -2.2250738585072014e-308,
    // so 32 leave room.
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

}  // namespace

Parsed<GaugeModelOptions> ReadGaugeModelOptions(const ScannedOptions& scanned,
                                                GaugeModelOptions defaults) {
    GaugeModelOptions model = std::move(defaults);
    for (auto [name, field] : {std::pair{"--min", &model.minValue}, {"--max", &model.maxValue}}) {
        if (const std::string* text = scanned.Value(name)) {
            const Parsed<double> number = ParseFiniteNumber(name, *text);
            if (!number) return number.error();
            *field = *number;
        }
    }
    // Checked only after both limits are read, because one given limit can cross the other's
    // default. With defaults 0 and 100, --min 150 alone is refused and --min is blamed; --max -5
    // alone blames --max.
    if (model.minValue > model.maxValue) {
        const char* blamed = scanned.Has("--min") ? "--min" : "--max";
        return UsageError{blamed, std::string(blamed) + ": the range runs from --min " +
                                      NumberText(model.minValue) + " to --max " +
                                      NumberText(model.maxValue) +
                                      "; the minimum must not lie above the maximum"};
    }
    // Taken as typed, so an empty text replaces the default too.
    if (const std::string* text = scanned.Value("--unit")) model.unit = *text;
    if (const std::string* text = scanned.Value("--caption")) model.caption = *text;
    return model;
}

std::string GaugeModelOptionsHelp(const GaugeModelOptions& defaults) {
    return "  --min A        the bottom of the range (default " + NumberText(defaults.minValue) +
           ")\n"
           "  --max B        the top of the range (default " + NumberText(defaults.maxValue) +
           "); A must not lie above B\n"
           "  --unit U       the unit printed after the value (default \"" + defaults.unit +
           "\")\n"
           "  --caption C    the caption printed above the bar (default \"" + defaults.caption +
           "\")\n";
}

}  // namespace options
