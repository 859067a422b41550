// The desktop's default application for a content type, by the XDG MIME-apps rules
// (mimeapps.list in the XDG config and data dirs, desktop entries in the data dirs'
// applications folders), as GIO implements them.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

// The Exec line of the default handler of `contentType` (e.g. "text/html"), with the
// desktop-entry string escapes undone. nullopt when there is no default handler, it is
// not a desktop entry, or it has no Exec line. Desktop entries whose program is missing
// are not candidates (GIO skips them).
std::optional<QString> DefaultHandlerExec(const char* contentType);

// Splits a command line into arguments by the quoting rules of an Exec line (a subset of
// the shell's: blanks separate, quotes and backslashes group, nothing is expanded).
// nullopt for unbalanced quotes or a line with no argument.
std::optional<QStringList> SplitCommandLine(const QString& commandLine);

}  // namespace platform
