/*
 * Converts a Qt argument list into the null-terminated pointer vector that GLib's asynchronous
 * spawn takes, and turns a failed spawn into an errno value.
 */
#include "platform/desktop/process_launch.h"

#include <glib.h>

#include <QFile>
#include <cerrno>
#include <vector>

#include "platform/desktop/spawn_errno.h"

namespace platform {

int LaunchProcess(const QStringList& argv) {
    if (argv.isEmpty()) return ENOENT;
    std::vector<QByteArray> encoded;
    encoded.reserve(std::size_t(argv.size()));
    for (const QString& arg : argv) encoded.push_back(QFile::encodeName(arg));
    std::vector<char*> pointers;
    // These pointers refer into the byte arrays, so encoded must be complete before this loop and
    // stay alive until the spawn call returns.
    for (QByteArray& arg : encoded) pointers.push_back(arg.data());
    pointers.push_back(nullptr);

    // Without G_SPAWN_DO_NOT_REAP_CHILD GLib reaps the child itself.
    GError* error = nullptr;
    if (!g_spawn_async(nullptr, pointers.data(), nullptr,
                       GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_STDOUT_TO_DEV_NULL), nullptr,
                       nullptr, nullptr, &error)) {
        const int err = ErrnoFromSpawnError(error);
        g_error_free(error);
        return err;
    }
    return 0;
}

}  // namespace platform
