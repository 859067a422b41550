/*
 * Parses a size in two steps: each side is read and classified on its own, then the two results
 * are weighed together to choose one message. Malformed text outranks a side that is too large,
 * and zero is checked last.
 */
#include "options/pixel_size.h"

#include <charconv>
#include <string>

namespace options {
namespace {

// Digits only; too many of them count as "too large" rather than malformed.
enum class Side { Ok, Malformed, TooLarge };

Side ReadSide(std::string_view text, long long maxSide, int* out) {
    if (text.empty()) return Side::Malformed;
    for (const char c : text)
        if (c < '0' || c > '9') return Side::Malformed;
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // On overflow from_chars leaves value at 0, so the error code must be tested as well. The
    // bound also keeps the later narrowing to int exact.
    if (ec == std::errc::result_out_of_range || value > maxSide) return Side::TooLarge;
    if (ec != std::errc() || end != text.data() + text.size()) return Side::Malformed;
    *out = int(value);
    return Side::Ok;
}

}  // namespace

Parsed<PixelSize> ParsePixelSize(std::string_view option, std::string_view text, int maxSide) {
    // Appended piece by piece: GCC 12 warns wrongly (-Wrestrict) about "'" + string at -O3.
    std::string quoted(1, '\'');
    quoted.append(text);
    quoted += '\'';
    const std::string form =
        "expects WIDTHxHEIGHT in pixels, two positive whole numbers such as 200x300, not " + quoted;
    // Splits at the first 'x'; in "2x3x4" the height becomes "3x4" and is malformed.
    const auto x = text.find('x');
    if (x == std::string_view::npos) return Refuse(option, form);
    PixelSize size;
    const Side w = ReadSide(text.substr(0, x), maxSide, &size.width);
    const Side h = ReadSide(text.substr(x + 1), maxSide, &size.height);
    if (w == Side::Malformed || h == Side::Malformed) return Refuse(option, form);
    if (w == Side::TooLarge || h == Side::TooLarge)
        return Refuse(option, quoted + " is too large: at most " + std::to_string(maxSide) +
                                  " pixels a side");
    // ReadSide accepts "0" as digits, so "0x300" gets this far.
    if (size.width == 0 || size.height == 0)
        return Refuse(option, quoted + " must be at least 1 pixel in each direction");
    return size;
}

}  // namespace options
