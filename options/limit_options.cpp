/*
 * Reads the four optional thresholds into a GaugeLimits, then has LimitsProblem judge them
 * together. A number that does not parse is reported before any question of order.
 */
#include "options/limit_options.h"

#include <optional>
#include <utility>

#include "options/decimal_number.h"

namespace options {

Parsed<GaugeLimits> ReadLimitOptions(const ScannedOptions& scanned) {
    GaugeLimits limits;
    // The table ties each option name to its field in the local result, so one loop reads them
    // all.
    const std::pair<const char*, std::optional<double>*> fields[] = {
        {"--lower-limit", &limits.lowerLimit},
        {"--lower-warning", &limits.lowerWarning},
        {"--upper-warning", &limits.upperWarning},
        {"--upper-limit", &limits.upperLimit}};
    for (const auto& [name, field] : fields) {
        // An option not given leaves its field empty, which keeps "no threshold" distinct from a
        // threshold of 0.
        if (const std::string* text = scanned.Value(name)) {
            const Parsed<double> number = ParseFiniteNumber(name, *text);
            if (!number) return number.error();
            *field = *number;
        }
    }
    // An empty text means the thresholds are acceptable; otherwise it becomes the start of the
    // error message.
    const std::string problem = LimitsProblem(limits);
    if (problem.empty()) return limits;
    // The problem starts with the option at fault.
    const std::string option = problem.substr(0, problem.find(' '));
    return UsageError{option, problem +
                                  " (the thresholds go --lower-limit <= --lower-warning <= "
                                  "--upper-warning <= --upper-limit)"};
}

std::string LimitOptionsHelp() {
    return "  --lower-limit X, --lower-warning X, --upper-warning X, --upper-limit X\n"
           "                 thresholds in the gauge's units, any of them, in this order\n"
           "                 from lowest to highest; each is marked on the bar, and a reading\n"
           "                 at or beyond a warning or a limit shows its zone (none by default)\n";
}

}  // namespace options
