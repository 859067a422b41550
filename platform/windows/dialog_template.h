// Dialog templates as tables: a caption, a size and controls placed in dialog units, which
// take their pixel size from the dialog font. A horizontal unit is a quarter of the font's
// average character width, a vertical unit an eighth of its character height.
#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <vector>

#include "platform/windows/window_style.h"

namespace platform {

enum class ControlClass { Static, Button };

struct ControlTemplate {
    int id = -1;
    ControlClass controlClass = ControlClass::Static;
    QString text;          // for an icon static: empty, the icon comes from iconId
    int iconId = 0;        // icon resource shown by an SS_ICON static
    WindowStyle style = 0;
    QRect rect;            // x, y, cx, cy in dialog units
};

struct DialogTemplate {
    int id = 0;
    QString caption;
    QRect rect;            // x, y, cx, cy in dialog units
    WindowStyle style = 0;
    WindowStyle exStyle = 0;
    QString fontFace;
    int pointSize = 0;
    std::vector<ControlTemplate> controls;
};

// The font's average character width and character height in pixels.
struct DialogBaseUnits {
    int x = 0;
    int y = 0;
};

// The average width from the width of the 52 letters A–Z a–z, rounded as the dialog manager
// rounds it: (width / 26 + 1) / 2.
int AverageCharWidthFromAlphabet(int alphabetWidth);

// Base units of a font, measured with its own metrics.
DialogBaseUnits BaseUnitsOf(const QFont& font);

// a * b / c rounded half away from zero, in 64 bits.
int MulDiv(int a, int b, int c);

// Dialog units to pixels: x and width by x · avg / 4, y and height by y · h / 8.
QRect MapDialogRect(const QRect& dialogUnits, DialogBaseUnits base);

// Template faces that stand for the system's dialog face map to Tahoma; others stay.
QString DialogFontFace(const QString& templateFace);

// The dialog font: the mapped face at the point size, sized in pixels at 96 per inch so that
// it measures the same on every screen and platform plugin.
QFont DialogFont(const DialogTemplate& dialog);

// A static's text as shown: without SS_NOPREFIX, "&&" shows one ampersand and any other "&"
// only marks the next character; with it the text shows as written.
QString StaticDisplayText(const QString& text, WindowStyle style);

// The template's control with that id, or nullptr.
const ControlTemplate* FindControl(const DialogTemplate& dialog, int id);

}  // namespace platform
