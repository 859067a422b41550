// What opening a link needs from the system, behind one seam: the desktop's opener, the
// web-page handler and the program launcher, the beep and the warning box. Tests replace
// the box and the beep so that nothing modal appears.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "platform/desktop/desktop_open.h"

class QObject;
class QWidget;

namespace hyperlink {

class LinkServices {
public:
    virtual ~LinkServices() = default;
    // Starts the desktop's opener; `done` runs later from the event loop while `context`
    // lives (see platform::OpenWithDesktop).
    virtual void OpenWithDesktop(const QString& url, QObject* context,
                                 platform::DesktopOpenDone done) = 0;
    // The Exec line of the default text/html handler.
    virtual std::optional<QString> WebHandlerExec() = 0;
    // 0 once the program runs, else errno.
    virtual int Launch(const QStringList& argv) = 0;
    virtual void Beep() = 0;
    virtual void ShowWarning(QWidget* parent, const QString& title, const QString& text) = 0;
};

// The real services: xdg-open, GIO's default handler, GLib's spawn, QMessageBox.
class SystemLinkServices : public LinkServices {
public:
    void OpenWithDesktop(const QString& url, QObject* context,
                         platform::DesktopOpenDone done) override;
    std::optional<QString> WebHandlerExec() override;
    int Launch(const QStringList& argv) override;
    void Beep() override;
    void ShowWarning(QWidget* parent, const QString& title, const QString& text) override;
};

// The process-wide real services, used by every link label unless it is given others.
LinkServices& DefaultLinkServices();

}  // namespace hyperlink
