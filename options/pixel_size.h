// Sizes on the command line: "WIDTHxHEIGHT" in pixels.
#pragma once

#include <string_view>

#include "options/usage_error.h"

namespace options {

struct PixelSize {
    int width = 0;
    int height = 0;
};

// Two plain positive decimal integers joined by a lower-case 'x': digits only, no sign, no
// blanks. Each side must be at least 1 and at most `maxSide`; the message of a refusal names
// `option` and, for a side too large, the limit.
Parsed<PixelSize> ParsePixelSize(std::string_view option, std::string_view text, int maxSide);

}  // namespace options
