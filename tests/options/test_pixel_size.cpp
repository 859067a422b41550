#include <gtest/gtest.h>

#include <string>

#include "options/pixel_size.h"

namespace {

constexpr int kMaxSide = 32767;

TEST(PixelSize, ReadsPlainPositiveIntegers) {
    struct Case {
        const char* text;
        int width, height;
    } const cases[] = {{"200x300", 200, 300}, {"1x1", 1, 1}, {"0200x030", 200, 30},
                       {"32767x1", 32767, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = options::ParsePixelSize("--size", c.text, kMaxSide);
        ASSERT_TRUE(parsed) << parsed.error().message;
        EXPECT_EQ(parsed->width, c.width);
        EXPECT_EQ(parsed->height, c.height);
    }
}

TEST(PixelSize, RefusesEveryOtherFormNamingTheOptionAndTheLimit) {
    struct Case {
        const char* text;
        const char* says;
    } const cases[] = {
        {"+200x+300", "expects WIDTHxHEIGHT"},
        {" 200x 300", "expects WIDTHxHEIGHT"},
        {"200x300 ", "expects WIDTHxHEIGHT"},
        {"-1x5", "expects WIDTHxHEIGHT"},
        {"200X300", "expects WIDTHxHEIGHT"},
        {"200*300", "expects WIDTHxHEIGHT"},
        {"200x", "expects WIDTHxHEIGHT"},
        {"x300", "expects WIDTHxHEIGHT"},
        {"200x300x4", "expects WIDTHxHEIGHT"},
        {"2e2x300", "expects WIDTHxHEIGHT"},
        {"200.0x300", "expects WIDTHxHEIGHT"},
        {"", "expects WIDTHxHEIGHT"},
        {"0x300", "at least 1 pixel"},
        {"200x0", "at least 1 pixel"},
        {"32768x10", "at most 32767 pixels a side"},
        {"10x99999999999999999999999", "at most 32767 pixels a side"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = options::ParsePixelSize("--size", c.text, kMaxSide);
        ASSERT_FALSE(parsed) << parsed->width << "x" << parsed->height;
        EXPECT_EQ(parsed.error().option, "--size");
        EXPECT_TRUE(parsed.error().message.starts_with("--size: ")) << parsed.error().message;
        EXPECT_NE(parsed.error().message.find(c.says), std::string::npos) << parsed.error().message;
    }
}

}  // namespace
