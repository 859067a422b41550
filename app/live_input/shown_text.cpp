#include "app/live_input/shown_text.h"

#include <cstdint>
#include <cstdio>

namespace app {
namespace {

void AppendEscaped(std::string& out, std::string_view bytes) {
    for (const char c : bytes) {
        char escape[5];
        std::snprintf(escape, sizeof escape, "\\x%02x", unsigned(static_cast<unsigned char>(c)));
        out += escape;
    }
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence at the start of `bytes` and its code point,
// or 0 when it is not one (a stray or truncated sequence, an overlong form, a surrogate).
std::size_t DecodeUtf8(std::string_view bytes, std::uint32_t& codePoint) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    std::size_t length;
    std::uint32_t smallest;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, smallest = 0x80, codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, smallest = 0x800, codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, smallest = 0x10000, codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (bytes.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (!IsContinuation(byte)) return 0;
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    if (codePoint < smallest || codePoint > 0x10FFFF) return 0;
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return 0;
    return length;
}

bool IsHidden(std::uint32_t codePoint) {
    return (codePoint >= 0x80 && codePoint <= 0x9F)         // C1 controls
           || codePoint == 0xFEFF                           // byte-order mark
           || codePoint == 0x2028 || codePoint == 0x2029    // line, paragraph separator
           || (codePoint >= 0x202A && codePoint <= 0x202E)  // bidirectional embeddings
           || (codePoint >= 0x2066 && codePoint <= 0x2069)  // bidirectional isolates
           || codePoint == 0x200E || codePoint == 0x200F;   // direction marks
}

}  // namespace

std::string ShownText(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        const auto byte = static_cast<unsigned char>(bytes.front());
        std::size_t length = 1;
        if (byte == '\\') {
            out += "\\\\";
        } else if (byte < 0x20 || byte == 0x7F) {
            AppendEscaped(out, bytes.substr(0, 1));
        } else if (byte < 0x80) {
            out += char(byte);
        } else {
            std::uint32_t codePoint = 0;
            length = DecodeUtf8(bytes, codePoint);
            if (length == 0) {
                length = 1;
                AppendEscaped(out, bytes.substr(0, 1));
            } else if (IsHidden(codePoint)) {
                AppendEscaped(out, bytes.substr(0, length));
            } else {
                out.append(bytes.substr(0, length));
            }
        }
        bytes.remove_prefix(length);
    }
    return out;
}

}  // namespace app
