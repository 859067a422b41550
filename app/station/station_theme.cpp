#include "app/station/station_theme.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& color) {
    return 0.2126 * Linear(color.redF()) + 0.7152 * Linear(color.greenF()) +
           0.0722 * Linear(color.blueF());
}

}  // namespace

Theme ResolvedTheme(Theme theme, const QColor& desktopWindow) {
    if (theme != Theme::Auto) return theme;
    return desktopWindow.lightness() < 128 ? Theme::Night : Theme::Day;
}

ThemeLook LookOf(Theme theme) {
    if (theme == Theme::Night)
        return {QColor(0x0a, 0x0d, 0x10), QColor(0xa8, 0xa8, 0xa0), QColor(0x1c, 0x20, 0x24)};
    return {QColor(0xff, 0xff, 0xff), QColor(0x00, 0x00, 0x00), QColor(0xe6, 0xe6, 0xe6)};
}

Theme SwitchedTheme(Theme shown) { return shown == Theme::Night ? Theme::Day : Theme::Night; }

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace app
