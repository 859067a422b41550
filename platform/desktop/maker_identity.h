// The maker's web host name and mail address, fixed when the program is built
// (LIFTVIEW_WEB_HOST, LIFTVIEW_MAIL_ADDRESS). Nothing else spells these values.
#pragma once

#include <QString>

namespace platform {

QString WebHostName();
QString MailAddress();

}  // namespace platform
