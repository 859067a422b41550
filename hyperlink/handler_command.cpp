/*
 * Turns a handler's Exec line and a URL into an argument list. The line is first cut at its URL
 * placeholder, then split into words, and only then are leftover field codes removed, so the
 * quoting is read from the original text.
 */
#include "hyperlink/handler_command.h"

#include "platform/desktop/web_handler_lookup.h"

namespace hyperlink {

namespace {

bool IsUrlPlaceholderCode(QChar c) {
    return c == QLatin1Char('u') || c == QLatin1Char('U') || c == QLatin1Char('f') ||
           c == QLatin1Char('F');
}

// Removes field codes from one unquoted argument; "%%" stays a percent sign.
QString ResolveFieldCodes(const QString& arg) {
    QString out;
    out.reserve(arg.size());
    for (qsizetype i = 0; i < arg.size(); ++i) {
        if (arg[i] != QLatin1Char('%')) {
            out.append(arg[i]);
        } else if (i + 1 < arg.size()) {
            if (arg[i + 1] == QLatin1Char('%')) out.append(QLatin1Char('%'));
            ++i;
        }
    }
    return out;
}

// Reads the word in pairs: "%i%c" qualifies, "%%" and "%ia" do not. An empty word does not either,
// so it stays an argument.
bool IsOnlyFieldCodes(const QString& arg) {
    if (arg.isEmpty()) return false;
    for (qsizetype i = 0; i < arg.size(); i += 2) {
        if (arg[i] != QLatin1Char('%') || i + 1 >= arg.size() || arg[i + 1] == QLatin1Char('%'))
            return false;
    }
    return true;
}

}  // namespace

QString CutAtPlaceholder(const QString& exec) {
    qsizetype firstBare = -1;
    for (qsizetype i = 0; i + 1 < exec.size(); ++i) {
        if (exec[i] != QLatin1Char('%')) continue;
        const QChar code = exec[i + 1];
        if (IsUrlPlaceholderCode(code)) {
            const bool quoted = i > 0 && exec[i - 1] == QLatin1Char('"') && i + 2 < exec.size() &&
                                exec[i + 2] == QLatin1Char('"');
            if (quoted) return exec.left(i - 1);
            // Only remembered, because a quoted placeholder further on wins: `app %u "%u"` is cut
            // to `app %u `, whose bare code BuildHandlerArgv then drops.
            if (firstBare < 0) firstBare = i;
        }
        ++i;  // the code character is consumed, so "%%u" is a literal "%u"
    }
    return firstBare < 0 ? exec : exec.left(firstBare);
}

std::optional<QStringList> BuildHandlerArgv(const QString& exec, const QString& url) {
    const std::optional<QStringList> words = platform::SplitCommandLine(CutAtPlaceholder(exec));
    if (!words) return std::nullopt;
    QStringList argv;
    for (const QString& word : *words) {
        if (IsOnlyFieldCodes(word)) continue;
        argv.append(ResolveFieldCodes(word));
    }
    // Checked before the URL is added; afterwards the list could not be empty and the URL might
    // stand in the program's place.
    if (argv.isEmpty() || argv.front().isEmpty()) return std::nullopt;
    argv.append(url);
    return argv;
}

}  // namespace hyperlink
