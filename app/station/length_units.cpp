#include "app/station/length_units.h"

namespace app {
namespace {

constexpr double kMetresPerFoot = 0.3048;

}  // namespace

std::optional<LengthUnit> LengthUnitNamed(std::string_view name) {
    if (name == "m") return LengthUnit::Metre;
    if (name == "ft") return LengthUnit::Foot;
    return std::nullopt;
}

std::string_view LengthUnitText(LengthUnit unit) { return unit == LengthUnit::Foot ? "ft" : "m"; }

double ConvertLength(double value, LengthUnit from, LengthUnit to) {
    if (from == to) return value;
    // Divided rather than multiplied by the reciprocal: 0.3048 is exact in decimal, its
    // reciprocal is not, and 3.048 m must show as 10 ft, not 9.999…
    return from == LengthUnit::Metre ? value / kMetresPerFoot : value * kMetresPerFoot;
}

}  // namespace app
