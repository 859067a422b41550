// Pixel patches: put back exactly where and what they were taken, within their budget.
#include <gtest/gtest.h>

#include <QImage>

#include "gauge/drawing/pixel_patches.h"

namespace {

QImage Frame(QRgb fill) {
    QImage image(40, 30, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

QByteArray Key(int n) { return PatchKey().Add(n).Bytes(); }

TEST(PixelPatches, APatchComesBackWhereItWasTakenAndNowhereElse) {
    PixelPatches patches;
    patches.Restart(1 << 20);
    QImage drawn = Frame(0xFF102030);
    drawn.setPixel(5, 6, 0xFFFF0000);
    drawn.setPixel(12, 9, 0xFF00FF00);
    const QRect taken(4, 5, 10, 6);
    patches.Keep(Key(1), drawn, taken);

    QImage frame = Frame(0xFFFFFFFF);
    ASSERT_TRUE(patches.PutBack(Key(1), frame));
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            ASSERT_EQ(frame.pixel(x, y), taken.contains(x, y) ? drawn.pixel(x, y) : 0xFFFFFFFFu)
                << x << "," << y;
    // Another key, or a frame the patch does not fit, is left as it was.
    QImage small(8, 8, QImage::Format_ARGB32_Premultiplied);
    small.fill(0xFFFFFFFF);
    EXPECT_FALSE(patches.PutBack(Key(2), frame));
    EXPECT_FALSE(patches.PutBack(Key(1), small));
    EXPECT_EQ(small.pixel(5, 6), 0xFFFFFFFFu);
}

TEST(PixelPatches, PassingTheBudgetForgetsEveryPatchBeforeKeepingTheNewOne) {
    const QRect patch(0, 0, 10, 10);  // 400 bytes
    PixelPatches patches;
    patches.Restart(1000);
    const QImage frame = Frame(0xFF000000);
    patches.Keep(Key(1), frame, patch);
    patches.Keep(Key(2), frame, patch);
    patches.Keep(Key(2), frame, patch);  // the same key again takes no more room
    EXPECT_EQ(patches.Count(), 2);
    patches.Keep(Key(3), frame, patch);
    EXPECT_EQ(patches.Count(), 1);
    QImage target = Frame(0xFFFFFFFF);
    EXPECT_FALSE(patches.PutBack(Key(1), target));
    EXPECT_TRUE(patches.PutBack(Key(3), target));
    // A patch larger than the whole budget is not kept; a restart forgets everything.
    patches.Keep(Key(4), frame, QRect(0, 0, 20, 20));
    EXPECT_FALSE(patches.PutBack(Key(4), target));
    patches.Restart(1000);
    EXPECT_EQ(patches.Count(), 0);
}

TEST(PatchKey, KeysDifferWhereAnyValueDiffersAndCannotRunTogether) {
    EXPECT_EQ(PatchKey().Add(1.5f).Add(QStringLiteral("ab")).Bytes(),
              PatchKey().Add(1.5f).Add(QStringLiteral("ab")).Bytes());
    EXPECT_NE(PatchKey().Add(0.0f).Bytes(), PatchKey().Add(-0.0f).Bytes());
    EXPECT_NE(PatchKey().Add(QStringLiteral("ab")).Add(QStringLiteral("c")).Bytes(),
              PatchKey().Add(QStringLiteral("a")).Add(QStringLiteral("bc")).Bytes());
}

}  // namespace
