#include "gauge/host/label_style.h"

#include "platform/drawing/font.h"

namespace liftview {

LabelStyle LabelStyleOf(const QFont& font, const QString& face, ChosenFontParts chosen) {
    LabelStyle style;
    if (chosen.size) {
        QFont sized = font;
        sized.setFamily(face);
        style.cellHeight = platform::CellHeightOf(sized);
    }
    if (chosen.weight) style.weight = int(font.weight());
    if (chosen.italic) style.italic = font.italic();
    return style;
}

}  // namespace liftview
