/*
 * Decodes the build-time UTF-8 constants for host name and mail address into QStrings.
 */
#include "platform/desktop/maker_identity.h"

#include "liftview/build_constants.h"

namespace platform {

QString WebHostName() { return QString::fromUtf8(liftview::build::kWebHostNameUtf8); }
QString MailAddress() { return QString::fromUtf8(liftview::build::kMailAddressUtf8); }

}  // namespace platform
