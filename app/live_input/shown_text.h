// How the bytes of an input line are shown in a report on a terminal. Printable UTF-8
// passes as it is; everything that a terminal would act on or that would not be seen is
// written as escapes of its bytes ("\x1b", "\xc2\x9b"): C0 and C1 control characters, DEL,
// bytes that are no UTF-8, and invisible marks that change how text reads (byte-order mark,
// line and paragraph separators, bidirectional controls). A backslash is doubled, so every
// escape is unambiguous.
#pragma once

#include <string>
#include <string_view>

namespace app {

std::string ShownText(std::string_view bytes);

}  // namespace app
