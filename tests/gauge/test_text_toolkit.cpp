/*
 * Checks how a font description becomes the toolkit's font and brush, and how text is drawn
 * centred on a point and turned about it. The drawing tests paint on a fresh 200 by 200 surface
 * and judge the outcome by the box of inked pixels, the world transform, the text hint or the
 * recorded status. A font is realised against the canvas's graphics before it can draw, and
 * released afterwards; one test leaves that step out to see the failure.
 */
#include <gtest/gtest.h>

#include "gauge/drawing/bitmap_slot.h"
#include "gauge/drawing/draw_text_at.h"
#include "gauge/drawing/gfont.h"
#include "platform/drawing/matrix.h"
#include "tests/support/pixels.h"

using namespace platform;

namespace {

// Members are destroyed in reverse order, so the graphics goes before the slot whose surface it
// draws on. Keep the slot declared first.
struct Canvas {
    BitmapSlot slot;
    std::unique_ptr<Graphics> graphics;
    Canvas() {
        CreateSurface(slot, 200, 200);
        graphics = OpenSurfaceGraphics(slot);
    }
    InkBox Ink() const { return FindInk(slot.image()->Image(), QRect(0, 0, 200, 200)); }
    // Creates a Matrix of its own, so it must not run while matrix creations are set to fail.
    QTransform Transform() const {
        Matrix m;
        graphics->GetWorldTransform(&m);
        return m.QtTransform();
    }
};

GFont Tahoma(int size) {
    GFont font;
    font.face = QStringLiteral("Tahoma");
    font.size = size;
    return font;
}

}  // namespace

TEST(GFont, DefaultsRealiseAsVerdanaThirtyPixelsNormalBlack) {
    Canvas canvas;
    GFont font;
    RealizeFont(*canvas.graphics, font);
    ASSERT_NE(font.realisedFont(), nullptr);
    ASSERT_NE(font.realisedBrush(), nullptr);
    EXPECT_EQ(font.realisedFont()->Description().faceName, QStringLiteral("Verdana"));
    EXPECT_EQ(font.realisedFont()->Description().height, 30);
    EXPECT_EQ(font.realisedFont()->Description().weight, 400);
    EXPECT_EQ(font.realisedBrush()->QtBrush().color(), QColor(0, 0, 0));
    ReleaseFont(font);
}

TEST(GFont, CopiesTakeTheDescriptionNeverTheRealisedObjects) {
    Canvas canvas;
    GFont font = Tahoma(17);
    font.colour = 0xFF112233;
    font.weight = 700;
    // Realised before copying: the null pointers checked below then show that the copies dropped
    // the objects, not that there were none to take.
    RealizeFont(*canvas.graphics, font);
    const GFont copy(font);
    const std::unique_ptr<GFont> clone = font.Clone();
    ASSERT_TRUE(clone);
    // The casts give both list elements one type; a const and a non-const pointer would leave the
    // list's type undeducible.
    for (const GFont* f : {static_cast<const GFont*>(&copy), static_cast<const GFont*>(clone.get())}) {
        EXPECT_EQ(f->face, QStringLiteral("Tahoma"));
        EXPECT_EQ(f->colour, 0xFF112233u);
        EXPECT_EQ(f->size, 17);
        EXPECT_EQ(f->weight, 700);
        EXPECT_EQ(f->realisedFont(), nullptr);
        EXPECT_EQ(f->realisedBrush(), nullptr);
    }
    ReleaseFont(font);
    EXPECT_EQ(font.realisedFont(), nullptr);
    EXPECT_EQ(font.realisedBrush(), nullptr);
    ReleaseFont(font);  // a second release does nothing
    EXPECT_EQ(font.realisedFont(), nullptr);
}

TEST(GFont, FaceNamesAreCutToThirtyOneCharacters) {
    Canvas canvas;
    GFont font;
    font.face = QString(40, QLatin1Char('F'));
    RealizeFont(*canvas.graphics, font);
    EXPECT_EQ(font.realisedFont()->Description().faceName, QString(31, QLatin1Char('F')));
    ReleaseFont(font);
}

TEST(DrawTextAt, CentresTheTextOnThePoint) {
    Canvas canvas;
    GFont font = Tahoma(20);
    RealizeFont(*canvas.graphics, font);
    DrawTextAt(font, {100, 60}, 0, u"HHHHHH", *canvas.graphics);
    ReleaseFont(font);
    const InkBox ink = canvas.Ink();
    ASSERT_TRUE(ink.found);
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 100, 2);
    // Six capitals in a row are much wider than tall, which tells level text from turned text. The
    // vertical bounds below are loose, because the ink box depends on the font's metrics.
    EXPECT_GT(ink.right - ink.left, 2 * (ink.bottom - ink.top));
    EXPECT_LT(ink.top, 60);
    EXPECT_GT(ink.bottom, 55);
}

// A quarter turn stands a wide text upright about its point, and the context's transform is
// what it was before.
TEST(DrawTextAt, TurnsAboutThePointAndRestoresTheTransform) {
    Canvas canvas;
    Matrix shifted;
    shifted.Translate(3, 4);
    // A transform other than the identity, so that a draw that merely reset it would fail the
    // comparison below. It moves the point (97, 96) to (100, 100) on the surface.
    canvas.graphics->SetWorldTransform(&shifted);
    const QTransform before = canvas.Transform();
    GFont font = Tahoma(20);
    RealizeFont(*canvas.graphics, font);
    DrawTextAt(font, {97, 96}, 90, u"HHHHHH", *canvas.graphics);
    ReleaseFont(font);
    EXPECT_EQ(canvas.Transform(), before);
    const InkBox ink = canvas.Ink();
    ASSERT_TRUE(ink.found);
    EXPECT_GT(ink.bottom - ink.top, 2 * (ink.right - ink.left));
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 100, 2);  // the point, shifted by (3, 4)
}

// Angles inside the no-rotation bound draw without any transform work: even when no matrix
// can be made the text appears. Outside the bound the turned draw needs its matrices; when
// they cannot be made nothing is drawn and the transform is left alone.
TEST(DrawTextAt, RotationOnlyOutsideTheBound) {
    struct Case {
        double angle;
        // The small angles of both signs show that the size of the angle counts, not its sign. The
        // bound lies between 0.00009 and 0.0002.
        bool drawn;
    } cases[] = {{0, true}, {0.00009, true}, {-0.00009, true}, {0.0002, false}, {-45, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        // A new canvas for each case, or ink from an earlier angle would count as drawn.
        Canvas canvas;
        const QTransform before = canvas.Transform();
        GFont font = Tahoma(20);
        RealizeFont(*canvas.graphics, font);
        // Set only after the transform has been read and the font realised, so that the failures
        // fall on the draw itself.
        FailNextCreations(ObjectKind::Matrix, 2);
        DrawTextAt(font, {100, 100}, c.angle, u"HHH", *canvas.graphics);
        // Cleared before canvas.Transform() below, which needs a working matrix.
        FailNextCreations(ObjectKind::Matrix, 0);
        ReleaseFont(font);
        EXPECT_EQ(canvas.Ink().found, c.drawn);
        EXPECT_EQ(canvas.Transform(), before);
    }
}

TEST(DrawTextAt, NullTextLeavesTheContextUntouched) {
    Canvas canvas;
    // Set beforehand as a marker: a draw that changed the hint and returned early without
    // restoring it would show. The angle of 30 lies outside the no-rotation bound.
    canvas.graphics->SetTextRenderingHint(TextRenderingHint::SingleBitPerPixel);
    GFont font = Tahoma(20);
    RealizeFont(*canvas.graphics, font);
    DrawTextAt(font, {100, 100}, 30, nullptr, *canvas.graphics);
    ReleaseFont(font);
    EXPECT_EQ(canvas.graphics->GetTextRenderingHint(), TextRenderingHint::SingleBitPerPixel);
    EXPECT_EQ(canvas.graphics->LastStatus(), Status::Ok);
    EXPECT_FALSE(canvas.Ink().found);
}

TEST(DrawTextAt, UnrealisedFontDrawsNothingAndRecordsTheFailure) {
    Canvas canvas;
    canvas.graphics->SetTextRenderingHint(TextRenderingHint::SingleBitPerPixel);
    // Never realised, so it has no font or brush object to draw with. Angle 0 keeps matrices out
    // of the test, and the failure can be read from the graphics' last status.
    const GFont font = Tahoma(20);
    DrawTextAt(font, {100, 100}, 0, u"HHH", *canvas.graphics);
    EXPECT_EQ(canvas.graphics->LastStatus(), Status::InvalidParameter);
    EXPECT_FALSE(canvas.Ink().found);
    EXPECT_EQ(canvas.graphics->GetTextRenderingHint(), TextRenderingHint::SingleBitPerPixel);
}
