#include <gtest/gtest.h>

#include <QFontInfo>

#include "platform/drawing/bitmap.h"
#include "platform/drawing/brushes.h"
#include "platform/drawing/font.h"
#include "platform/drawing/graphics.h"
#include "platform/drawing/graphics_startup.h"
#include "platform/drawing/string_format.h"
#include "tests/support/pixels.h"

using namespace platform;

namespace {

Font MakeFont(Graphics& graphics, const QString& face, int height, int weight) {
    LogFont description;
    description.SetFaceName(face);
    description.height = height;
    description.weight = weight;
    DeviceContext* dc = graphics.GetHDC();
    Font font(dc, description);
    graphics.ReleaseHDC(dc);
    return font;
}

}  // namespace

namespace {

// Opaque ink of "3" drawn in Tahoma at 56 pixels in the given weight.
long InkOfDigit(int weight) {
    Bitmap bitmap(100, 100);
    {
        Graphics graphics(bitmap);
        const Font font = MakeFont(graphics, QStringLiteral("Tahoma"), 56, weight);
        EXPECT_EQ(QFontInfo(font.QtFont()).family(), QStringLiteral("Tahoma"));
        SolidBrush black(0xFF000000);
        StringFormat format(StringFormat::GenericTypographic());
        graphics.DrawString(QStringLiteral("3"), &font, RectF(10, 10, 0, 0), &format, &black);
    }
    long ink = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) ink += qAlpha(bitmap.Image().pixel(x, y));
    return ink / 255;
}

}  // namespace

// The gauge was designed with Tahoma: graphics start-up must make the face resolve, and its
// weight 700 (the countdown digit) must really be heavier than weight 400.
TEST(Fonts, TahomaResolvesAndBoldIsHeavier) {
    ASSERT_TRUE(HasTahoma());
    EXPECT_GT(InkOfDigit(700), InkOfDigit(400) * 5 / 4);
}

// A size is a character cell height: text drawn with its box's top on a line has all its
// ink inside the cell below that line, and "Hg" (cap top to descender) fills most of it.
TEST(Fonts, TextInkFillsTheCellOfTheAskedHeight) {
    for (int height : {9, 18, 24, 56}) {
        Bitmap bitmap(200, 100);
        Graphics graphics(bitmap);
        const Font font = MakeFont(graphics, QStringLiteral("Tahoma"), height, 400);
        SolidBrush black(0xFF000000);
        StringFormat format(StringFormat::GenericTypographic());
        ASSERT_EQ(graphics.DrawString(QStringLiteral("Hg"), &font, RectF(10, 20, 0, 0), &format,
                                      &black),
                  Status::Ok);
        graphics.Painter().end();
        const InkBox ink = FindInk(bitmap.Image(), QRect(0, 0, 200, 100));
        ASSERT_TRUE(ink.found) << "height " << height;
        EXPECT_GE(ink.top, 20 - 1) << "height " << height;
        EXPECT_LE(ink.bottom, 20 + height) << "height " << height;
        EXPECT_GE(ink.bottom - ink.top + 1, 0.6 * height) << "height " << height;
    }
}

// A face name longer than a font description holds is cut to 31 characters.
TEST(Fonts, LongFaceNamesAreCut) {
    LogFont description;
    description.SetFaceName(QString(40, QLatin1Char('x')));
    EXPECT_EQ(description.faceName.size(), 31);
}
