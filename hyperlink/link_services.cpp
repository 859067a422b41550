#include "hyperlink/link_services.h"

#include "platform/windows/message_box.h"
#include "platform/desktop/process_launch.h"
#include "platform/desktop/web_handler_lookup.h"

namespace hyperlink {

void SystemLinkServices::OpenWithDesktop(const QString& url, QObject* context,
                                         platform::DesktopOpenDone done) {
    platform::OpenWithDesktop(url, context, std::move(done));
}

std::optional<QString> SystemLinkServices::WebHandlerExec() {
    return platform::DefaultHandlerExec("text/html");
}

int SystemLinkServices::Launch(const QStringList& argv) { return platform::LaunchProcess(argv); }

void SystemLinkServices::Beep() { platform::WarningBeep(); }

void SystemLinkServices::ShowWarning(QWidget* parent, const QString& title, const QString& text) {
    platform::ShowWarningBox(parent, title, text);
}

LinkServices& DefaultLinkServices() {
    static SystemLinkServices services;
    return services;
}

}  // namespace hyperlink
