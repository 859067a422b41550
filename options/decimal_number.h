// Numbers on the command line: finite decimal or exponent forms only, read the same way in
// every locale.
#pragma once

#include <optional>
#include <string_view>

#include "options/usage_error.h"

namespace options {

// Accepts an optional sign, digits with an optional decimal point (".5" and "5." too) and an
// optional exponent ("e-3", "E+12"); nothing else, no blanks. Subnormal values are accepted.
// "nan", "inf" and any value beyond the largest finite double or too close to zero to tell
// from it are refused, each with its own message naming `option`.
Parsed<double> ParseFiniteNumber(std::string_view option, std::string_view text);

// The same numbers, without a word on why a text is refused: for a stream of values (a
// flood of bad ones costs no text).
std::optional<double> FiniteNumberOf(std::string_view text);

}  // namespace options
