// A private desktop for the link tests, set up once per test process before any test runs:
// a fake `xdg-open` first in PATH that records its arguments and then does what the test
// asks, and an XDG tree whose only text/html handler is a desktop entry running a script
// that records its arguments. No real browser or desktop opener can be reached.
#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

#include "hyperlink/link_services.h"
#include "platform/desktop/desktop_open.h"

// Opens `url` with OpenLink and runs the event loop until its result arrives (-1 when none
// came within 40 s).
int OpenLinkAndWait(const QString& url, hyperlink::LinkServices& services);

class LaunchSandbox {
public:
    // How the fake desktop opener ends: "0".."4" exit with that status at once, "slow0"..
    // "slow4" after running for a second.
    static void SetOpenerMode(const QString& mode);
    // PATH with the fake opener first, or PATH with no opener at all.
    static void UseFakeOpener();
    static void UseNoOpener();
    // Whether the handler's script may run; without it the desktop offers no handler.
    static void SetHandlerAvailable(bool available);
    // Forgets what the opener and the handler recorded.
    static void ClearRecords();
    // The arguments the opener or handler received (after its own name), waiting for a
    // started one to finish writing; nullopt when none arrived in time.
    static std::optional<QStringList> OpenerArgs(int waitMs = 0);
    static std::optional<QStringList> HandlerArgs(int waitMs = 10000);
    static QString Root();
    // How many times the opener was started since the records were cleared.
    static int OpenerStarts();
};

// The real services, except that the beep and the warning box are only written down, and
// the desktop opener gets longer still than the program's wait: on a loaded machine even
// the fake opener must never be taken for one that is still running.
class RecordingLinkServices : public hyperlink::SystemLinkServices {
public:
    void OpenWithDesktop(const QString& url, QObject* context,
                         platform::DesktopOpenDone done) override {
        platform::OpenWithDesktop(url, context, std::move(done), std::chrono::seconds(30));
    }
    void Beep() override { calls.append(QStringLiteral("beep")); }
    void ShowWarning(QWidget*, const QString& title, const QString& text) override {
        calls.append(QStringLiteral("box:") + title + QLatin1Char('|') + text);
    }
    QStringList calls;
};

