// Metres or feet: what the station shows, never what the sources send. A hoist's heights,
// range and limits stay in its source's unit everywhere else (alarms, their outputs); only
// the gauge's view is converted, with the international foot (0.3048 m exactly).
#pragma once

#include <optional>
#include <string_view>

namespace app {

enum class LengthUnit { Metre, Foot };

// "m" or "ft"; nothing for anything else.
std::optional<LengthUnit> LengthUnitNamed(std::string_view name);
// The unit's own text, as the gauge prints it ("m", "ft").
std::string_view LengthUnitText(LengthUnit unit);

// `value` (in `from`) in `to`. Unrounded: the gauge rounds what it prints to its decimals,
// so a converted limit and a converted height round the same way.
double ConvertLength(double value, LengthUnit from, LengthUnit to);

}  // namespace app
