#include "platform/desktop/desktop_open.h"

#include <glib.h>
#include <sys/wait.h>

#include <QFile>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include "platform/desktop/spawn_errno.h"

namespace platform {

namespace {

DesktopOpenOutcome FromWaitStatus(int status) {
    if (WIFEXITED(status)) return {DesktopOpenOutcome::Kind::Exited, WEXITSTATUS(status)};
    return {DesktopOpenOutcome::Kind::Signalled, WIFSIGNALED(status) ? WTERMSIG(status) : 0};
}

// Hands the outcome to the caller through its own event loop: never from inside a GLib
// dispatch (the caller may open a modal box), never after the context is gone.
void Report(const QPointer<QObject>& context, const DesktopOpenDone& done,
            const DesktopOpenOutcome& outcome) {
    if (!context) return;
    QMetaObject::invokeMethod(
        context.data(), [done, outcome] { done(outcome); }, Qt::QueuedConnection);
}

// One running opener. Owned by its child watch, which outlives the wait: it is freed
// once the child is reaped.
struct OpenerWatch {
    QPointer<QObject> context;
    DesktopOpenDone done;
    bool reported = false;
    guint waitSource = 0;  // the pending wait; 0 once it has fired or been removed
};

void OnOpenerEnded(GPid pid, gint status, gpointer data) {
    auto* watch = static_cast<OpenerWatch*>(data);
    if (watch->waitSource != 0) {
        g_source_remove(watch->waitSource);
        watch->waitSource = 0;
    }
    if (!watch->reported) {
        watch->reported = true;
        Report(watch->context, watch->done, FromWaitStatus(status));
    }
    g_spawn_close_pid(pid);
}

gboolean OnWaitOver(gpointer data) {
    auto* watch = static_cast<OpenerWatch*>(data);
    watch->waitSource = 0;
    watch->reported = true;
    Report(watch->context, watch->done, {DesktopOpenOutcome::Kind::StillRunning, 0});
    return G_SOURCE_REMOVE;
}

void FreeWatch(gpointer data) { delete static_cast<OpenerWatch*>(data); }

}  // namespace

void OpenWithDesktop(const QString& url, QObject* context, DesktopOpenDone done,
                     std::chrono::milliseconds wait) {
    const QPointer<QObject> guard(context);
    if (url.startsWith(QLatin1Char('-'))) {
        Report(guard, done, {DesktopOpenOutcome::Kind::Refused, 0});
        return;
    }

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
        Report(guard, done, {DesktopOpenOutcome::Kind::SpawnFailed, err});
        return;
    }

    auto* watch = new OpenerWatch{guard, std::move(done), false, 0};
    watch->waitSource = g_timeout_add(guint(wait.count()), &OnWaitOver, watch);
    g_child_watch_add_full(G_PRIORITY_DEFAULT, pid, &OnOpenerEnded, watch, &FreeWatch);
}

}  // namespace platform
