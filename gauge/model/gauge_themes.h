// The gauge's colours by day and by night, the same wherever a gauge is drawn (the program's
// station, the render tool). Day: black on white, for a panel in direct sun. Night: a dim
// grey on near-black, no large bright area, the figures still above 7:1.
#pragma once

#include "platform/drawing/graphics_types.h"

enum class GaugeTheme { Day, Night };

struct GaugeThemeColors {
    platform::ARGB background;
    platform::ARGB text;
};

inline constexpr GaugeThemeColors ThemeColors(GaugeTheme theme) {
    return theme == GaugeTheme::Night ? GaugeThemeColors{0xFF0A0D10, 0xFFA8A8A0}
                                      : GaugeThemeColors{0xFFFFFFFF, 0xFF000000};
}
