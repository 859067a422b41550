// GIO before any Qt header: Qt's `signals` keyword macro would break GIO's declarations.
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include "platform/desktop/web_handler_lookup.h"

namespace platform {

std::optional<QString> DefaultHandlerExec(const char* contentType) {
    // FALSE also admits handlers that take only file paths, not URIs. The call hands over a
    // reference, which the unref below gives back on both branches.
    GAppInfo* info = g_app_info_get_default_for_type(contentType, FALSE);
    if (!info) return std::nullopt;
    std::optional<QString> exec;
    if (G_IS_DESKTOP_APP_INFO(info)) {
        if (gchar* line = g_desktop_app_info_get_string(G_DESKTOP_APP_INFO(info), "Exec")) {
            exec = QString::fromUtf8(line);
            g_free(line);
        }
    }
    g_object_unref(info);
    return exec;
}

std::optional<QStringList> SplitCommandLine(const QString& commandLine) {
    const QByteArray utf8 = commandLine.toUtf8();
    gint argc = 0;
    gchar** argv = nullptr;
    // On failure there is no vector to free, hence the direct return. On success, a line such as:
    // viewer "my file" yields two words, viewer and my file.
    if (!g_shell_parse_argv(utf8.constData(), &argc, &argv, nullptr)) return std::nullopt;
    QStringList words;
    words.reserve(argc);
    for (gint i = 0; i < argc; ++i) words.append(QString::fromUtf8(argv[i]));
    g_strfreev(argv);
    return words;
}

}  // namespace platform
