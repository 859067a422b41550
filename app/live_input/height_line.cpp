#include "app/live_input/height_line.h"

#include "options/decimal_number.h"

namespace app {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// A report goes to a terminal: control bytes of a bad line are shown as '?', so that a
// stray escape sequence cannot act on it.
std::string Printable(std::string text) {
    for (char& c : text)
        if ((unsigned char)c < 0x20 || c == 0x7F) c = '?';
    return text;
}

}  // namespace

HeightLine ReadHeightLine(const InputLine& line, std::string_view sourceName) {
    const std::string where = std::string(sourceName) + ", line " + std::to_string(line.number);
    if (line.tooLong)
        return {HeightLine::Kind::Bad, 0,
                where + ": longer than " + std::to_string(kMaxHeightLineBytes) + " bytes"};
    const std::string_view text = Trim(line.text);
    if (text.empty() || text.front() == '#') return {HeightLine::Kind::Skipped, 0, {}};
    // The number grammar of the command line: finite decimal forms only, in any locale.
    const options::Parsed<double> number = options::ParseFiniteNumber(where, text);
    if (!number) return {HeightLine::Kind::Bad, 0, Printable(number.error().message)};
    return {HeightLine::Kind::Height, *number, {}};
}

}  // namespace app
