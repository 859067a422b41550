// Input: an Exec line, a newline, then the URL (both UTF-8). Checks that the cut keeps a
// prefix ending just before a placeholder, and that whatever argument vector comes out
// names a program and ends with the URL exactly as given.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>

#include "hyperlink/handler_command.h"

namespace {

bool StartsWithPlaceholder(const QString& s) {
    static const char* const kForms[] = {"\"%u\"", "\"%U\"", "\"%f\"", "\"%F\"",
                                         "%u",     "%U",     "%f",     "%F"};
    for (const char* form : kForms)
        if (s.startsWith(QLatin1String(form))) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype split = bytes.indexOf('\n');
    const QString exec = QString::fromUtf8(split < 0 ? bytes : bytes.left(split));
    const QString url = split < 0 ? QString() : QString::fromUtf8(bytes.mid(split + 1));

    const QString kept = hyperlink::CutAtPlaceholder(exec);
    if (!exec.startsWith(kept)) std::abort();
    if (kept.size() != exec.size() && !StartsWithPlaceholder(exec.mid(kept.size()))) std::abort();

    const auto argv = hyperlink::BuildHandlerArgv(exec, url);
    if (argv && (argv->size() < 2 || argv->front().isEmpty() || argv->back() != url)) std::abort();
    return 0;
}
