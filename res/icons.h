// The program's icons, drawn at the sizes a Linux desktop uses.
#pragma once

#include <QIcon>

namespace res {

// The icon with that resource id (128: the crane hook), or a null icon.
QIcon LoadAppIcon(int id);

}  // namespace res
