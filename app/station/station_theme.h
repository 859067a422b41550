// The station's colours by day and by night. Day: black on white, for a panel in direct sun
// (far above 7:1). Night: a dim grey on near-black, no large bright area to dazzle a cab at
// night, still above 7:1 so the figures stay readable. Auto follows the desktop's palette.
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
