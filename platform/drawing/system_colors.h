// System colours, read from the application's palette.
#pragma once

#include "platform/drawing/graphics_types.h"

namespace platform {

enum class SysColor { ButtonFace };

// The colour as 0x00BBGGRR. Without an application object the classic button face
// (0xF0F0F0) is returned.
COLORREF GetSysColor(SysColor which);

}  // namespace platform
