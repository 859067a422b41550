#include "app/station/station_theme.h"

#include <algorithm>
#include <cmath>

#include "gauge/model/gauge_themes.h"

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
    const bool night = theme == Theme::Night;
    const GaugeThemeColors gauge = ThemeColors(night ? GaugeTheme::Night : GaugeTheme::Day);
    return {QColor::fromRgba(gauge.background), QColor::fromRgba(gauge.text),
            night ? QColor(0x1c, 0x20, 0x24) : QColor(0xe6, 0xe6, 0xe6)};
}

Theme SwitchedTheme(Theme shown) { return shown == Theme::Night ? Theme::Day : Theme::Night; }

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace app
