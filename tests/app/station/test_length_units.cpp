// Metres and feet: the international foot, both ways, exact where the decimals are.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "app/station/length_units.h"

namespace {

using app::LengthUnit;

// As the gauge prints a value with `decimals` places.
std::string Shown(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

TEST(LengthUnits, ConvertsWithTheInternationalFoot) {
    struct Case {
        double value;
        LengthUnit from;
        LengthUnit to;
        int decimals;
        const char* shown;
    };
    const Case cases[] = {
        {3.048, LengthUnit::Metre, LengthUnit::Foot, 0, "10"},
        {3.048, LengthUnit::Metre, LengthUnit::Foot, 3, "10.000"},
        {30.48, LengthUnit::Metre, LengthUnit::Foot, 2, "100.00"},
        {60, LengthUnit::Metre, LengthUnit::Foot, 1, "196.9"},  // 196.850…
        {56.5, LengthUnit::Metre, LengthUnit::Foot, 2, "185.37"},  // 185.367…
        {-2, LengthUnit::Metre, LengthUnit::Foot, 1, "-6.6"},
        {100, LengthUnit::Foot, LengthUnit::Metre, 2, "30.48"},
        {1, LengthUnit::Foot, LengthUnit::Metre, 4, "0.3048"},
        {37.25, LengthUnit::Metre, LengthUnit::Metre, 2, "37.25"},
        {37.25, LengthUnit::Foot, LengthUnit::Foot, 2, "37.25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(Shown(app::ConvertLength(c.value, c.from, c.to), c.decimals), c.shown);
    }
    // There and back is where it started, to the last bit or next to it.
    for (double metres : {0.0, 0.1, 12.7, 56.5, 1234.5678})
        EXPECT_DOUBLE_EQ(app::ConvertLength(app::ConvertLength(metres, LengthUnit::Metre,
                                                               LengthUnit::Foot),
                                            LengthUnit::Foot, LengthUnit::Metre),
                         metres);
}

TEST(LengthUnits, NamesAndTexts) {
    EXPECT_EQ(app::LengthUnitNamed("m"), LengthUnit::Metre);
    EXPECT_EQ(app::LengthUnitNamed("ft"), LengthUnit::Foot);
    for (const char* other : {"", "M", "feet", "mm", "ft "}) EXPECT_FALSE(app::LengthUnitNamed(other));
    EXPECT_EQ(app::LengthUnitText(LengthUnit::Foot), "ft");
    EXPECT_EQ(app::LengthUnitText(LengthUnit::Metre), "m");
}

}  // namespace
