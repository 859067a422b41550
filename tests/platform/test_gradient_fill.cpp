/*
 * Checks the drawing layer's horizontal gradient fill by painting one rectangle twice, through
 * Graphics with a LinearGradientBrush and through a plain QPainter, and comparing the two images.
 * Both helpers take the same arguments and read the same blend tables, so a change to background,
 * colours or wrapping in one has to be matched in the other. A second test turns the context and
 * checks only the returned status and the opacity of one pixel.
 */
#include <gtest/gtest.h>

#include <QLinearGradient>
#include <QPainter>

#include "platform/drawing/bitmap.h"
#include "platform/drawing/brushes.h"
#include "platform/drawing/graphics.h"
#include "platform/drawing/matrix.h"

using namespace platform;

namespace {

// Factor 0 gives the brush's first colour and 1 its second, so the blend runs black, grey, black:
// at position 0.2 the reference's grey is 0xE1 * 0.5 = 112.5, rounded to 113.
constexpr float kPositions[] = {0.0f, 0.2f, 0.5f, 0.8f, 1.0f};
constexpr float kFactors[] = {0.0f, 0.5f, 1.0f, 0.5f, 0.0f};

// The same fill done by the raster engine's own gradient, as the reference.
QImage ReferenceFill(QSize size, double ratio, const RectF& brushRect, const RectF& fill,
                     bool antialias, const QTransform& world) {
    // Sized in device pixels: 80 by 60 at ratio 2 gives 160 by 120, while the painter goes on
    // using logical coordinates.
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(0xFF336699);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, antialias);
    painter.setWorldTransform(world);
    QLinearGradient gradient(brushRect.X, 0, brushRect.X + brushRect.Width, 0);
    for (int i = 0; i < 5; ++i) {
        const int grey = int(std::lround(0xE1 * kFactors[i]));
        gradient.setColorAt(kPositions[i], QColor(grey, grey, grey));
    }
    // Matches WrapMode::Tile in OurFill: a brush from 10.5 to 30.5 starts again at 30.5, 50.5 and
    // so on.
    gradient.setSpread(QGradient::RepeatSpread);
    painter.fillRect(QRectF(fill.X, fill.Y, fill.Width, fill.Height), gradient);
    return image;
}

QImage OurFill(QSize size, double ratio, const RectF& brushRect, const RectF& fill,
               bool antialias, const QTransform& world) {
    Bitmap bitmap(size.width(), size.height(), ratio);
    Graphics graphics(bitmap);
    // Painted before the world transform is set, so it covers the whole bitmap; under the shift of
    // 7.25 a strip at the left would stay bare.
    graphics.Painter().fillRect(QRect(QPoint(0, 0), size), QColor(0x33, 0x66, 0x99));
    graphics.SetSmoothingMode(antialias ? SmoothingMode::HighQuality : SmoothingMode::Default);
    Matrix m(world);
    graphics.SetWorldTransform(&m);
    LinearGradientBrush brush(brushRect, 0xFF000000, 0xFFE1E1E1, LinearGradientMode::Horizontal);
    brush.SetBlend(kFactors, kPositions, 5);
    brush.SetWrapMode(WrapMode::Tile);
    EXPECT_EQ(graphics.FillRectangle(&brush, fill), Status::Ok);
    graphics.Painter().end();
    // A deep copy, so the result doesn't depend on the local bitmap's memory.
    return bitmap.Image().copy();
}

int LargestDifference(const QImage& a, const QImage& b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

}  // namespace

// The bar's gradient is drawn by the drawing layer's own fast fill; it must agree with the
// raster engine's general gradient pixel for pixel (within rounding) for fractional
// rectangles, with and without anti-aliasing, shifted, scaled and at a device pixel ratio,
// including the brush rectangle differing from the filled one (tiling).
TEST(GradientFill, AgreesWithTheRasterEnginesGradient) {
    struct Case {
        const char* name;
        QSize size;
        double ratio;
        RectF brush, fill;
        bool antialias;
        QTransform world;
    } cases[] = {
        {"gauge bar", {228, 352}, 1, {72.96f, 28.16f, 49.28f, 295.68f}, {72.96f, 28.16f, 49.28f, 295.68f}, true, {}},
        {"integer bar", {200, 300}, 1, {64, 24, 42, 252}, {64, 24, 42, 252}, true, {}},
        {"no anti-aliasing", {228, 352}, 1, {72.96f, 28.16f, 49.28f, 295.68f}, {72.96f, 28.16f, 49.28f, 295.68f}, false, {}},
        {"tiled beyond the brush", {120, 60}, 1, {10.5f, 0, 20, 10}, {3.3f, 5.7f, 90.2f, 40.1f}, true, {}},
        {"shifted and scaled", {120, 90}, 1, {10, 10, 30, 20}, {10, 10, 30, 20}, true, QTransform(1.5, 0, 0, 2, 7.25, 3.5)},
        {"device pixel ratio 2", {80, 60}, 2, {10.3f, 5, 30.6f, 40.2f}, {10.3f, 5, 30.6f, 40.2f}, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage ours = OurFill(c.size, c.ratio, c.brush, c.fill, c.antialias, c.world);
        const QImage reference = ReferenceFill(c.size, c.ratio, c.brush, c.fill, c.antialias, c.world);
        // LargestDifference walks the first image's size and reads the second at the same places,
        // so unequal sizes must stop the test here.
        ASSERT_EQ(ours.size(), reference.size());
        EXPECT_LE(LargestDifference(ours, reference), 3);
    }
}

// A rotated context falls back to the raster engine and still fills.
TEST(GradientFill, RotatedContextsStillFill) {
    Bitmap bitmap(60, 60);
    Graphics graphics(bitmap);
    Matrix turned;
    // Turning about the square's own centre leaves (30, 30) in place, so the pixel read below lies
    // well inside the fill at this angle.
    turned.RotateAt(30, {30, 30});
    graphics.SetWorldTransform(&turned);
    LinearGradientBrush brush(RectF(10, 10, 40, 40), 0xFF000000, 0xFFFFFFFF,
                              LinearGradientMode::Horizontal);
    EXPECT_EQ(graphics.FillRectangle(&brush, RectF(10, 10, 40, 40)), Status::Ok);
    graphics.Painter().end();
    EXPECT_EQ(qAlpha(bitmap.Image().pixel(30, 30)), 255);
}
