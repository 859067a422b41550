// What one line of live input means. A line holds one hook height as a decimal number, with
// blanks (spaces, tabs) allowed around it; empty lines and lines starting with '#' are
// skipped. Anything else is a bad line: not a number, not finite, or longer than the limit.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "app/live_input/line_splitter.h"

namespace app {

// The longest line, in bytes without its line end, that can hold a height.
inline constexpr std::size_t kMaxHeightLineBytes = 256;

struct HeightLine {
    enum class Kind { Height, Skipped, Bad };
    Kind kind = Kind::Skipped;
    double value = 0;     // for Height
    std::string problem;  // for Bad: one line naming the source and the line number
};

// Reads `line` of the input named `sourceName` ("standard input", a path).
HeightLine ReadHeightLine(const InputLine& line, std::string_view sourceName);

}  // namespace app
