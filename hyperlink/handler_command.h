// From the web-page handler's Exec line and a URL to the argument vector that opens it.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace hyperlink {

// The part of an Exec line kept before the URL: cut at the first character of the first
// quoted URL/file placeholder ("%u", "%U", "%f" or "%F" in double quotes) or, when there
// is none, of the first bare one; the placeholder and all after it are dropped, so the
// handler's switches after it are lost. "%%" is a literal percent, never a placeholder. A
// line without a placeholder is kept whole.
QString CutAtPlaceholder(const QString& exec);

// The kept part split by the Exec quoting rules, its remaining field codes resolved ("%%"
// becomes "%", any other code is removed, an argument that was only a code disappears),
// and then the URL appended as one argument of its own, never split or re-quoted.
// nullopt when the kept part has unbalanced quotes or names no program: the URL alone is
// never run as a program.
std::optional<QStringList> BuildHandlerArgv(const QString& exec, const QString& url);

}  // namespace hyperlink
