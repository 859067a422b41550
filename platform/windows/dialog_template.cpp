/*
 * Turns dialog templates into what Qt needs: a pixel-sized font, rectangles in pixels and the text
 * to show. DialogFont comes first, BaseUnitsOf measures that font, and MapDialogRect scales by the
 * result. The scaling and the font size both go through MulDiv, so they round alike.
 */
#include "platform/windows/dialog_template.h"

#include "platform/drawing/font.h"

#include <QFontMetrics>
#include <cstdint>

namespace platform {

// Halving last rounds the average to nearest: a width of 312 gives 12 per letter pair, then 13 / 2
// = 6.
int AverageCharWidthFromAlphabet(int alphabetWidth) { return (alphabetWidth / 26 + 1) / 2; }

DialogBaseUnits BaseUnitsOf(const QFont& font) {
    const QFontMetrics metrics(font);
    const QString alphabet =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The height unit is the font's character cell as Windows measures it (its own
    // ascent and descent, each rounded), the same cell the gauge sizes its fonts by;
    // Qt's metrics may come from the face's typographic values, a fifth smaller for Tahoma.
    return {AverageCharWidthFromAlphabet(metrics.horizontalAdvance(alphabet)), CellHeightOf(font)};
}

int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    const std::int64_t product = std::int64_t(a) * b;
    const bool negative = (product < 0) != (c < 0);
    const std::int64_t magnitude = product < 0 ? -product : product;
    // The signs are taken off so that adding half the divisor rounds away from zero: -7 * 6 / 4
    // becomes (42 + 2) / 4 = 11, returned as -11. Widening before negating keeps the smallest int
    // from overflowing.
    const std::int64_t divisor = c < 0 ? -std::int64_t(c) : c;
    const std::int64_t rounded = (magnitude + divisor / 2) / divisor;
    return int(negative ? -rounded : rounded);
}

QRect MapDialogRect(const QRect& du, DialogBaseUnits base) {
    // Position and size round separately: with base.x 6, x 1 and width 1 become 2 and 2, while 2
    // units together make 3.
    return QRect(MulDiv(du.x(), base.x, 4), MulDiv(du.y(), base.y, 8),
                 MulDiv(du.width(), base.x, 4), MulDiv(du.height(), base.y, 8));
}

QString DialogFontFace(const QString& templateFace) {
    if (templateFace.compare(QLatin1String("MS Shell Dlg"), Qt::CaseInsensitive) == 0 ||
        templateFace.compare(QLatin1String("MS Shell Dlg 2"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Tahoma");
    return templateFace;
}

QFont DialogFont(const DialogTemplate& dialog) {
    QFont font(DialogFontFace(dialog.fontFace));
    // 8 points give 768 / 72, rounded to 11 pixels.
    font.setPixelSize(MulDiv(dialog.pointSize, 96, 72));
    return font;
}

QString StaticDisplayText(const QString& text, WindowStyle style) {
    if (style & kSsNoPrefix) return text;
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            // The second ampersand is skipped here, so it can't start another pair; a lone one at
            // the end is dropped.
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) {
                shown += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        shown += text[i];
    }
    return shown;
}

const ControlTemplate* FindControl(const DialogTemplate& dialog, int id) {
    // With duplicate ids the first wins; the pointer leads into dialog.controls and lasts only as
    // long as that element.
    for (const ControlTemplate& control : dialog.controls)
        if (control.id == id) return &control;
    return nullptr;
}

}  // namespace platform
