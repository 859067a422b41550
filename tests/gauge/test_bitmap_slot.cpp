/*
 * Checks that a slot owns its image alone, through creation, copying, release and failure. The
 * tests make a surface with CreateSurface, fill it through Paint and read the result back with
 * PixelOf. Both helpers use slot.image() directly, so a surface must exist before either is
 * called.
 */
#include <gtest/gtest.h>

#include "gauge/drawing/bitmap_slot.h"
#include "platform/drawing/brushes.h"

namespace {

void Paint(BitmapSlot& slot, platform::ARGB colour) {
    auto graphics = OpenSurfaceGraphics(slot);
    // A failed ASSERT leaves only this helper; the calling test records the failure and carries
    // on.
    ASSERT_TRUE(graphics);
    platform::SolidBrush brush(colour);
    graphics->FillRectangle(&brush, 0, 0, int(slot.image()->GetWidth()),
                            int(slot.image()->GetHeight()));
}

// One corner pixel is enough because Paint fills the whole surface with one colour.
QRgb PixelOf(const BitmapSlot& slot) { return slot.image()->Image().pixel(0, 0); }

}  // namespace

TEST(BitmapSlot, NewSurfaceIsBlankAndOfTheAskedSize) {
    BitmapSlot slot;
    ASSERT_TRUE(CreateSurface(slot, 30, 20));
    EXPECT_EQ(slot.image()->GetWidth(), 30u);
    EXPECT_EQ(slot.image()->GetHeight(), 20u);
    // Zero includes the alpha byte, so blank means fully transparent, not opaque black.
    EXPECT_EQ(PixelOf(slot), 0u);
}

TEST(BitmapSlot, CopiesAreDeepAndIndependentBothWays) {
    BitmapSlot back, front;
    ASSERT_TRUE(CreateSurface(back, 8, 8));
    Paint(back, 0xFFFF0000);
    front = back;
    ASSERT_TRUE(front.HasImage());
    EXPECT_NE(front.image(), back.image());
    EXPECT_EQ(PixelOf(front), 0xFFFF0000u);

    Paint(back, 0xFF00FF00);  // drawing into the source after the copy
    EXPECT_EQ(PixelOf(front), 0xFFFF0000u);
    ReleaseSlot(back);  // releasing the source
    EXPECT_EQ(PixelOf(front), 0xFFFF0000u);

    BitmapSlot other;
    ASSERT_TRUE(CreateSurface(other, 8, 8));
    Paint(other, 0xFF0000FF);
    BitmapSlot copy;
    copy = other;
    ReleaseSlot(copy);  // releasing the target
    EXPECT_EQ(PixelOf(other), 0xFF0000FFu);
}

TEST(BitmapSlot, AssignmentEdgeCases) {
    BitmapSlot full;
    ASSERT_TRUE(CreateSurface(full, 4, 4));
    Paint(full, 0xFF123456);
    platform::Bitmap* before = full.image();
    const BitmapSlot& same = full;
    full = same;  // self-assignment keeps the very image
    EXPECT_EQ(full.image(), before);
    EXPECT_EQ(PixelOf(full), 0xFF123456u);

    BitmapSlot empty;
    full = empty;  // empty into full empties it
    EXPECT_FALSE(full.HasImage());
    ReleaseSlot(empty);  // releasing an empty slot
    EXPECT_FALSE(empty.HasImage());
}

TEST(BitmapSlot, CreateSurfaceReplacesAndFailsCleanly) {
    BitmapSlot slot;
    ASSERT_TRUE(CreateSurface(slot, 4, 4));
    Paint(slot, 0xFF123456);
    ASSERT_TRUE(CreateSurface(slot, 6, 5));  // the old image goes first
    EXPECT_EQ(slot.image()->GetWidth(), 6u);
    EXPECT_EQ(PixelOf(slot), 0u);

    // The first pass starts with the 6 by 5 image, so it shows that a failed call also drops the
    // old one; later passes start empty.
    for (auto [w, h] : {std::pair{0, 5}, {5, -1}, {40000, 10}, {30000, 30000}}) {
        EXPECT_FALSE(CreateSurface(slot, w, h)) << w << "x" << h;
        EXPECT_FALSE(slot.HasImage());
        EXPECT_EQ(OpenSurfaceGraphics(slot), nullptr);
    }
}

TEST(BitmapSlot, SurfacesAtADevicePixelRatioKeepTheirDrawingSize) {
    BitmapSlot slot;
    ASSERT_TRUE(CreateSurface(slot, 30, 20, 2.0));
    EXPECT_EQ(slot.image()->GetWidth(), 30u);
    EXPECT_EQ(slot.image()->Image().width(), 60);
    Paint(slot, 0xFF00FF00);
    // Paint fills 30 by 20 drawing units; at ratio 2 the last stored pixel is (30 * 2 - 1, 20 * 2
    // - 1), reached only if drawing is scaled.
    EXPECT_EQ(slot.image()->Image().pixel(59, 39), 0xFF00FF00u);
}
