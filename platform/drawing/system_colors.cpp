/*
 * While an application object exists, Qt's palette is read afresh on each call, so palette changes
 * show.
 */
#include "platform/drawing/system_colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace platform {

COLORREF GetSysColor(SysColor which) {
    switch (which) {
        case SysColor::ButtonFace:
            if (!QGuiApplication::instance()) return MakeColorRef(0xF0, 0xF0, 0xF0);
            const QColor c = QGuiApplication::palette().color(QPalette::Button);
            return MakeColorRef(std::uint8_t(c.red()), std::uint8_t(c.green()),
                                std::uint8_t(c.blue()));
    }
    // Reached only by a value cast from outside the enum; it gives black.
    return 0;
}

}  // namespace platform
