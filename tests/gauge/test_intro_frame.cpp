#include <gtest/gtest.h>

#include "gauge/drawing/intro_frame.h"
#include "tests/support/pixels.h"

namespace {

constexpr platform::ARGB kBackground = 0xFFF0F0F0;

QImage RenderIntro(int width, int height, int digit) {
    BitmapSlot slot;
    DrawIntroFrame(slot, kBackground, width, height, digit);
    return slot.HasImage() ? slot.image()->Image().copy() : QImage();
}

}  // namespace

TEST(IntroGeometry, SizesAndPlacesTheTextsFromTheSmallerSide) {
    struct Case {
        float w, h;
        float s;
        int c, d, digit;
        float textX, addressY, digitY;
    } cases[] = {
        {300, 200, 100, 35, 24, 56, 150, 72, 124},
        {150, 150, 75, 26, 18, 41, 75, 54.25f, 93.25f},
        {301, 77, 38.5f, 13, 9, 20, 150.5f, 27.175f, 46.575f},
        // Only the smaller side sizes: wider keeps the texts centred, taller moves them
        // with the vertical centre.
        {500, 200, 100, 35, 24, 56, 250, 72, 124},
        {300, 400, 150, 52, 36, 83, 150, 158.5f, 236.5f},
        {200, 300, 100, 35, 24, 56, 100, 122, 174},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        const IntroGeometry g = ComputeIntroGeometry(c.w, c.h);
        EXPECT_FLOAT_EQ(g.s, c.s);
        EXPECT_EQ(g.baseSize, c.c);
        EXPECT_EQ(g.addressSize, c.d);
        EXPECT_EQ(g.digitSize, c.digit);
        EXPECT_NEAR(g.textX, c.textX, 1e-4);
        EXPECT_NEAR(g.addressY, c.addressY, 1e-4);
        EXPECT_NEAR(g.digitY, c.digitY, 1e-4);
    }
}

// The host name and the digit sit centred on their points over the background colour,
// and the digit is the bigger and heavier text.
TEST(IntroFrame, DrawsHostNameAndDigitWhereTheGeometrySays) {
    const QImage frame = RenderIntro(300, 200, 3);
    ASSERT_FALSE(frame.isNull());
    ASSERT_EQ(frame.size(), QSize(300, 200));
    for (QPoint p : {QPoint(0, 0), QPoint(299, 199), QPoint(5, 124), QPoint(150, 5)})
        EXPECT_TRUE(SameColour(frame.pixel(p), kBackground, 0));

    // Address: D = 24 around (150, 72); digit: 56 around (150, 124).
    const InkBox address = FindInk(frame, QRect(0, 72 - 12, 300, 24), kBackground);
    const InkBox digit = FindInk(frame, QRect(0, 124 - 28, 300, 56), kBackground);
    ASSERT_TRUE(address.found);
    ASSERT_TRUE(digit.found);
    EXPECT_NEAR((address.left + address.right) / 2.0, 150, 3);
    EXPECT_NEAR((digit.left + digit.right) / 2.0, 150, 3);
    EXPECT_NEAR((digit.top + digit.bottom) / 2.0, 124, 6);
    EXPECT_GT(digit.bottom - digit.top, 3 * (address.bottom - address.top) / 2);
    // Each text in its own grey: the host name 0x3C, the digit 0x5A.
    EXPECT_EQ(Darkest(frame, QRect(0, 60, 300, 24)), 0x3C);
    EXPECT_EQ(Darkest(frame, QRect(0, 96, 300, 56)), 0x5A);
    // Nothing between the two texts' boxes but background.
    EXPECT_FALSE(FindInk(frame, QRect(0, 86, 300, 8), kBackground).found);
}

TEST(IntroFrame, EachCountdownDigitDrawsItsOwnNumber) {
    const QRect digitArea(0, 96, 300, 56);
    const QImage three = RenderIntro(300, 200, 3).copy(digitArea);
    const QImage two = RenderIntro(300, 200, 2).copy(digitArea);
    const QImage one = RenderIntro(300, 200, 1).copy(digitArea);
    const QImage twelve = RenderIntro(300, 200, 12).copy(digitArea);
    EXPECT_NE(three, two);
    EXPECT_NE(two, one);
    const InkBox oneInk = FindInk(one, one.rect(), kBackground);
    const InkBox twelveInk = FindInk(twelve, twelve.rect(), kBackground);
    EXPECT_GT(twelveInk.right - twelveInk.left, oneInk.right - oneInk.left + 10);
    // The host name above is the same whatever the digit.
    EXPECT_EQ(RenderIntro(300, 200, 3).copy(0, 0, 300, 90), RenderIntro(300, 200, 1).copy(0, 0, 300, 90));
}

TEST(IntroFrame, TinyAndImpossibleFrames) {
    // Too small for any text: background only, no crash.
    const QImage tiny = RenderIntro(10, 10, 3);
    ASSERT_FALSE(tiny.isNull());
    EXPECT_FALSE(FindInk(tiny, tiny.rect(), kBackground).found);

    // No surface can be made: the slot ends up empty and nothing is drawn.
    BitmapSlot slot;
    ASSERT_TRUE(CreateSurface(slot, 5, 5));
    DrawIntroFrame(slot, kBackground, 0, 100, 3);
    EXPECT_FALSE(slot.HasImage());
}
