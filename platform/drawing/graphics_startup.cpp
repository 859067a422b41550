#include "platform/drawing/graphics_startup.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>
#include <vector>

namespace platform {
namespace {

// Ids of the faces this layer registered; only the UI thread starts and stops graphics.
std::vector<int>& RegisteredFonts() {
    static std::vector<int> ids;
    return ids;
}

}  // namespace

bool HasTahoma() {
    return QFontDatabase::families().contains(QStringLiteral("Tahoma"), Qt::CaseInsensitive);
}

Status StartGraphics() {
    if (!QGuiApplication::instance()) return Status::WrongState;
    if (HasTahoma()) return Status::Ok;
    const QString folder = QString::fromUtf8(kWineFontFolder);
    // Only the regular face: Wine's tahomabd.ttf carries the regular outlines with bold
    // advances, so bold text drawn with it looks thin. Without it the font engine emboldens
    // the regular outlines, which gives a visibly bold weight 700.
    const QString path = folder + QStringLiteral("/tahoma.ttf");
    if (QFile::exists(path)) {
        const int id = QFontDatabase::addApplicationFont(path);
        if (id >= 0) RegisteredFonts().push_back(id);
    }
    return HasTahoma() ? Status::Ok : Status::FontFamilyNotFound;
}

void ShutdownGraphics() {
    if (!QGuiApplication::instance()) return;
    for (int id : RegisteredFonts()) QFontDatabase::removeApplicationFont(id);
    RegisteredFonts().clear();
}

}  // namespace platform
