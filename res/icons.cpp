#include "res/icons.h"

#include "res/resource_ids.h"

namespace res {

QIcon LoadAppIcon(int id) {
    QIcon icon;
    if (id != kMainIcon) return icon;
    for (int size : {16, 24, 32, 48, 256})
        icon.addFile(QStringLiteral(":/liftview/icons/liftview-%1.png").arg(size), QSize(size, size));
    return icon;
}

}  // namespace res
