#include "options/decimal_number.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>
#include <system_error>

namespace options {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipDigits(std::string_view text, std::size_t at) {
    while (at < text.size() && IsDigit(text[at])) ++at;
    return at;
}

// [+-]? (digits [. digits?] | . digits) ([eE] [+-]? digits)?
bool IsDecimalForm(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    const std::size_t intStart = at;
    at = SkipDigits(text, at);
    bool digits = at > intStart;
    if (at < text.size() && text[at] == '.') {
        const std::size_t fracStart = ++at;
        at = SkipDigits(text, at);
        digits = digits || at > fracStart;
    }
    if (!digits) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        const std::size_t expStart = at;
        at = SkipDigits(text, at);
        if (at == expStart) return false;
    }
    return at == text.size();
}

// The words strtod would read as a non-finite value, with or without a sign.
bool NamesNonFinite(std::string_view text) {
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return lower == "nan" || lower.starts_with("nan(") || lower == "inf" || lower == "infinity";
}

// Counts the value as zero when every digit before the exponent is zero.
bool MantissaIsZero(std::string_view text) {
    for (const char c : text) {
        if (c == 'e' || c == 'E') break;
        if (IsDigit(c) && c != '0') return false;
    }
    return true;
}

// For a well-formed, non-zero decimal text: whether its magnitude is at least 1, from the
// position of its first significant digit and its exponent (saturated, so that any count of
// digits is safe).
bool MagnitudeAtLeastOne(std::string_view text) {
    const std::size_t e = text.find_first_of("eE");
    const std::string_view mantissa = text.substr(0, e);
    long long exponent = 0;
    if (e != std::string_view::npos) {
        std::size_t at = e + 1;
        const bool negative = text[at] == '-';
        if (text[at] == '+' || text[at] == '-') ++at;
        for (; at < text.size(); ++at) exponent = std::min(exponent * 10 + (text[at] - '0'), 1LL << 40);
        if (negative) exponent = -exponent;
    }
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_of("123456789");
    // Decimal places of the first significant digit: 1 for "5", 0 for "0.5", -1 for "0.05".
    const long long places = first < point ? (long long)(point - first)
                                           : -(long long)(first - point - 1);
    const long long clampedPlaces = std::clamp(places, -(1LL << 40), 1LL << 40);
    return clampedPlaces + exponent > 0;
}

// Appended piece by piece: GCC 12 warns wrongly (-Wrestrict) about "'" + string at -O3.
std::string Quoted(std::string_view text) {
    std::string quoted(1, '\'');
    quoted.append(text);
    quoted += '\'';
    return quoted;
}

}  // namespace

std::optional<double> FiniteNumberOf(std::string_view text) {
    if (!IsDecimalForm(text)) return std::nullopt;
    // from_chars reads no leading '+' and ignores the locale, which is what we want here.
    std::string_view digits = text;
    if (digits[0] == '+') digits.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec == std::errc::result_out_of_range && MantissaIsZero(digits))
        return 0.0 * (digits[0] == '-' ? -1 : 1);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

Parsed<double> ParseFiniteNumber(std::string_view option, std::string_view text) {
    if (const std::optional<double> value = FiniteNumberOf(text)) return *value;
    // Refused: which way, in words.
    if (NamesNonFinite(text))
        return Refuse(option, "must be a finite number, not " + Quoted(text));
    if (IsDecimalForm(text)) {
        std::string_view digits = text;
        if (digits[0] == '+') digits.remove_prefix(1);
        double value = 0;
        if (std::from_chars(digits.data(), digits.data() + digits.size(), value).ec ==
            std::errc::result_out_of_range) {
            if (!MagnitudeAtLeastOne(digits))
                return Refuse(option, Quoted(text) +
                                          " is too close to zero to represent (the smallest is "
                                          "4.9e-324)");
            return Refuse(option,
                          Quoted(text) +
                              " is beyond the largest finite number (1.7976931348623157e308)");
        }
    }
    return Refuse(option,
                  "expects a decimal number such as 37, -2.5 or 1e-3, not " + Quoted(text));
}

}  // namespace options
