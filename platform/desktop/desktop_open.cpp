#include "platform/desktop/desktop_open.h"

#include <glib.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <QFile>
#include <cerrno>
#include <thread>

#include "platform/desktop/spawn_errno.h"

namespace platform {

namespace {

DesktopOpenOutcome FromWaitStatus(int status) {
    if (WIFEXITED(status)) return {DesktopOpenOutcome::Kind::Exited, WEXITSTATUS(status)};
    return {DesktopOpenOutcome::Kind::Signalled, WIFSIGNALED(status) ? WTERMSIG(status) : 0};
}

}  // namespace

DesktopOpenOutcome OpenWithDesktop(const QString& url, std::chrono::milliseconds wait) {
    if (url.startsWith(QLatin1Char('-'))) return {DesktopOpenOutcome::Kind::Refused, 0};

    const QByteArray target = QFile::encodeName(url);
    char program[] = "xdg-open";
    char* argv[] = {program, const_cast<char*>(target.constData()), nullptr};
    GPid pid = 0;
    GError* error = nullptr;
    const auto flags = GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD |
                                   G_SPAWN_STDOUT_TO_DEV_NULL);
    if (!g_spawn_async(nullptr, argv, nullptr, flags, nullptr, nullptr, &pid, &error)) {
        const int err = ErrnoFromSpawnError(error);
        g_error_free(error);
        return {DesktopOpenOutcome::Kind::SpawnFailed, err};
    }

    // Poll rather than block: the wait stays bounded whatever the opener does.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return FromWaitStatus(status);
        if (done < 0 && errno != EINTR) return {DesktopOpenOutcome::Kind::StillRunning, 0};
        if (std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Still running: someone must still collect its exit status. A detached waiter does
    // not depend on which event loop (if any) the program runs.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return {DesktopOpenOutcome::Kind::StillRunning, 0};
}

}  // namespace platform
