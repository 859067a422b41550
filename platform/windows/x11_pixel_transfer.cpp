#include "platform/windows/x11_pixel_transfer.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstring>

namespace platform {

void ChooseX11PixelTransfer(const char* keepSharedMemory) {
    if (keepSharedMemory && std::strcmp(keepSharedMemory, "1") == 0) return;
    // Qt's X11 platform plugin reads this once, when it connects; only whether it is set
    // counts, so a value the user gave stays as it is.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
}

}  // namespace platform
