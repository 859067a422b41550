#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "options/decimal_number.h"

namespace {

struct GoodNumber {
    const char* text;
    double value;
};

const GoodNumber kGood[] = {
    {"37", 37},
    {"-2.5", -2.5},
    {"+4", 4},
    {".5", 0.5},
    {"5.", 5},
    {"1e-3", 1e-3},
    {"1E+12", 1e12},
    {"-1e308", -1e308},
    {"1.7976931348623157e308", std::numeric_limits<double>::max()},
    {"1e-320", 1e-320},     // subnormal
    {"4.9e-324", 4.9e-324}, // the smallest subnormal
    {"0e99999", 0},
    {"0.00001e309", 1e304},  // large exponent, small mantissa
    {"0.000000000000000000000000000000000000000000000000000000000000000000000000000000000001", 1e-84},
};

TEST(FiniteNumber, ReadsEveryDecimalForm) {
    for (const auto& c : kGood) {
        SCOPED_TRACE(c.text);
        const auto parsed = options::ParseFiniteNumber("--value", c.text);
        ASSERT_TRUE(parsed) << parsed.error().message;
        EXPECT_EQ(*parsed, c.value);
        // The wordless reading takes the same numbers.
        EXPECT_EQ(options::FiniteNumberOf(c.text), c.value);
    }
}

TEST(FiniteNumber, KeepsTheSignOfZero) {
    const auto parsed = options::ParseFiniteNumber("--value", "-0");
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(std::signbit(*parsed));
    const auto read = options::FiniteNumberOf("-0");
    ASSERT_TRUE(read);
    EXPECT_TRUE(std::signbit(*read));
}

struct BadNumber {
    const char* text;
    const char* says;  // a part of the message
};

const BadNumber kBad[] = {
    {"", "expects a decimal number"},
    {" 37", "expects a decimal number"},
    {"37 ", "expects a decimal number"},
    {"0x10", "expects a decimal number"},
    {"1,5", "expects a decimal number"},
    {"1_000", "expects a decimal number"},
    {"e5", "expects a decimal number"},
    {".", "expects a decimal number"},
    {"-", "expects a decimal number"},
    {"1e", "expects a decimal number"},
    {"1e+", "expects a decimal number"},
    {"--5", "expects a decimal number"},
    {"nan", "must be a finite number, not 'nan'"},
    {"NaN(1)", "must be a finite number"},
    {"inf", "must be a finite number, not 'inf'"},
    {"-inf", "must be a finite number"},
    {"+Infinity", "must be a finite number"},
    {"1e400", "beyond the largest finite number"},
    {"-1.8e308", "beyond the largest finite number"},
    {"1e-400", "too close to zero"},
    {"-2e-324", "too close to zero"},
    {"100000000000000000000e-345", "too close to zero"},
    {"0.0000000001e319", "beyond the largest finite number"},
};

TEST(FiniteNumber, RefusesEveryOtherFormNamingTheOption) {
    for (const auto& c : kBad) {
        SCOPED_TRACE(c.text);
        const auto parsed = options::ParseFiniteNumber("--max", c.text);
        ASSERT_FALSE(parsed) << "read as " << *parsed;
        EXPECT_EQ(parsed.error().option, "--max");
        EXPECT_TRUE(parsed.error().message.starts_with("--max: ")) << parsed.error().message;
        EXPECT_NE(parsed.error().message.find(c.says), std::string::npos) << parsed.error().message;
        EXPECT_FALSE(options::FiniteNumberOf(c.text));
    }
}

}  // namespace
