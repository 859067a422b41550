/*
 * Makes the Tahoma family available to Qt: unless a family of that name is already known, it
 * registers up to two font files from the Wine font folder, and shutdown removes exactly the ones
 * it registered.
 */
#include "platform/graphics_startup.h"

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
    for (const char* file : {"tahoma.ttf", "tahomabd.ttf"}) {
        const QString path = folder + QLatin1Char('/') + QLatin1String(file);
        if (!QFile::exists(path)) continue;
        const int id = QFontDatabase::addApplicationFont(path);
        if (id >= 0) RegisteredFonts().push_back(id);
    }
    // Asks Qt again, since a file may be absent or refused; one face that loaded is enough.
    return HasTahoma() ? Status::Ok : Status::FontFamilyNotFound;
}

void ShutdownGraphics() {
    if (!QGuiApplication::instance()) return;
    for (int id : RegisteredFonts()) QFontDatabase::removeApplicationFont(id);
    // Emptied so that a repeated shutdown removes no id twice.
    RegisteredFonts().clear();
}

}  // namespace platform
