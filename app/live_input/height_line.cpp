#include "app/live_input/height_line.h"

#include "app/live_input/shown_text.h"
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

// How much of an over-long line its report shows.
constexpr std::size_t kShownStartBytes = 32;

}  // namespace

HeightLine ReadHeightLine(const InputLine& line, std::string_view sourceName) {
    const std::string where = std::string(sourceName) + ", line " + std::to_string(line.number);
    // A report goes to a terminal: it shows the line's bytes escaped (ShownText), so that a
    // stray escape sequence cannot act on it and nothing of it is invisible.
    if (line.tooLong)
        return {HeightLine::Kind::Bad, 0,
                ShownText(where + ": longer than " + std::to_string(kMaxHeightLineBytes) +
                          " bytes, starting '" + line.text.substr(0, kShownStartBytes) + "...'")};
    const std::string_view text = Trim(line.text);
    if (text.empty() || text.front() == '#') return {HeightLine::Kind::Skipped, 0, {}};
    // The number grammar of the command line: finite decimal forms only, in any locale.
    const options::Parsed<double> number = options::ParseFiniteNumber(where, text);
    if (!number) return {HeightLine::Kind::Bad, 0, ShownText(number.error().message)};
    return {HeightLine::Kind::Height, *number, {}};
}

}  // namespace app
