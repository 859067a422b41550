// Start-up and shut-down of the drawing layer for the whole process. Needs a
// QGuiApplication. Start-up makes sure the face "Tahoma" exists: where fontconfig has
// none, the metric-compatible Tahoma of Wine's fonts is registered with the application.
#pragma once

#include <QString>

#include "platform/drawing/graphics_status.h"

namespace platform {

// Folder searched for tahoma.ttf when fontconfig has no Tahoma.
inline constexpr const char* kWineFontFolder = "/usr/share/wine/fonts";

Status StartGraphics();
void ShutdownGraphics();
// Whether "Tahoma" resolves to a real Tahoma (installed or registered).
bool HasTahoma();

}  // namespace platform
