// The station's colours by day and by night: the gauge's own (gauge/model/gauge_themes.h)
// for the window around it too, so no bright frame dazzles a cab at night. Auto follows the
// desktop's palette.
// Plain functions: the UI decides when, these decide what.
#pragma once

#include <QColor>

#include "app/station/station_options.h"

namespace app {

struct ThemeLook {
    QColor background;
    QColor text;
    QColor button;  // the theme button's face
};

// Day or night for `theme`; auto is night where the desktop's window colour is dark.
Theme ResolvedTheme(Theme theme, const QColor& desktopWindow);
// The colours of a resolved theme (auto counts as day).
ThemeLook LookOf(Theme theme);
// The next theme when the operator switches: day and night alternate, auto turns into the
// opposite of what it shows now.
Theme SwitchedTheme(Theme shown);

// WCAG 2 contrast ratio of two colours (1 to 21).
double ContrastRatio(const QColor& a, const QColor& b);

}  // namespace app
