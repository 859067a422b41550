#include <gtest/gtest.h>

#include <cmath>

#include "gauge/drawing/hook_gauge_geometry.h"
#include "platform/drawing/graphics_status.h"
#include "tests/gauge/gauge_frames.h"
#include "tests/support/pixels.h"

using platform::ObjectKind;
using platform::Status;

namespace {

constexpr int kW = 200;
constexpr int kH = 300;  // u = 3, bar (64, 24, 42, 252), b = 2.52

HookGaugeData GaugeAt(double value) {
    HookGaugeData data;
    data.value = value;
    return data;
}

// The bar's colour at a fraction f of its width: black at the edges, 0xE1 in the middle,
// half-way at 20 % and 80 %, linear in between.
int BarGreyAt(double f) {
    const double positions[] = {0, 0.2, 0.5, 0.8, 1};
    const double factors[] = {0, 0.5, 1, 0.5, 0};
    for (int i = 0; i < 4; ++i) {
        if (f <= positions[i + 1]) {
            const double t = (f - positions[i]) / (positions[i + 1] - positions[i]);
            return int(std::lround(0xE1 * (factors[i] + t * (factors[i + 1] - factors[i]))));
        }
    }
    return 0;
}

int Grey(const QImage& image, int x, int y) { return qGreen(image.pixel(x, y)); }

// The darkest grey within `radius` pixels of (x, y): a 1-pixel anti-aliased line spreads
// over neighbouring pixels.
int DarkestNear(const QImage& image, int x, int y, int radius = 1) {
    return Darkest(image, QRect(x - radius, y - radius, 2 * radius + 1, 2 * radius + 1));
}

bool HasInk(const QImage& image, const QRect& area, QRgb background) {
    return FindInk(image, area, background).found;
}

}  // namespace

TEST(DrawHookGauge, FillsTheBackgroundOutsideBarAndLabels) {
    const HookGaugeData data = GaugeAt(37);
    const QImage frame = RenderGaugeFrame(data, kW, kH);
    for (QPoint p : {QPoint(0, 0), QPoint(199, 299), QPoint(20, 150), QPoint(180, 150),
                     QPoint(63, 150), QPoint(106, 150)}) {
        EXPECT_TRUE(SameColour(frame.pixel(p), data.backgroundColor, 0)) << p.x() << "," << p.y();
    }
}

// Below the hook no rope crosses the bar: a whole row shows the cylinder's shading.
TEST(DrawHookGauge, ShadesTheBarLikeACylinder) {
    const QImage frame = RenderGaugeFrame(GaugeAt(37), kW, kH);
    const int y = 260;
    for (int x = 64; x < 106; ++x) {
        const double f = (x + 0.5 - 64) / 42.0;
        EXPECT_NEAR(Grey(frame, x, y), BarGreyAt(f), 3) << "x " << x;
        EXPECT_EQ(qRed(frame.pixel(x, y)), qBlue(frame.pixel(x, y)));
    }
    EXPECT_LE(Grey(frame, 64, y), 10);
    EXPECT_LE(Grey(frame, 105, y), 10);
    EXPECT_NEAR(Grey(frame, 72, y), 0x70, 4);  // 20 %
    EXPECT_NEAR(Grey(frame, 97, y), 0x70, 4);  // 80 %
}

// The hook hangs where the value puts it: grey ropes from the bar top down to the block,
// the black shank and bend below it. Checked at several values, so a hook that does not
// move, or moves the wrong way, fails.
TEST(DrawHookGauge, HangsTheHookOnItsRopesAtTheValue) {
    for (double value : {100.0, 80.0, 37.0, 0.0, 150.0, -20.0}) {
        SCOPED_TRACE(value);
        const QImage frame = RenderGaugeFrame(GaugeAt(value), kW, kH);
        const HookGaugeGeometry g = ComputeHookGaugeGeometry(kW, kH, 0, 100, value);
        const int ropeY = int(g.barTop + (g.hookTop - g.barTop) / 2);
        // Outer ropes at hook left (77.44) and hook left + 6b (92.56) cover 94 % of a pixel.
        if (g.hookTop - g.barTop > 4) {
            EXPECT_NEAR(Grey(frame, 77, ropeY), 0x64, 12);
            EXPECT_NEAR(Grey(frame, 92, ropeY), 0x64, 12);
        }
        // The shank runs along x = 85 from the hook top down 4b; the bend's lowest point is
        // at hook top + 10b.
        EXPECT_LT(DarkestNear(frame, 85, int(g.hookTop + 2 * g.b)), 0x90);
        EXPECT_LT(DarkestNear(frame, 85, int(g.hookTop + 10 * g.b)), 0x90);
        // Well below the bend the bar's middle is its plain light grey again.
        const int clearY = int(g.hookTop + 10 * g.b + 4);
        if (clearY < 270) {
            EXPECT_GT(Grey(frame, 84, clearY), 0xC8);
        }
    }
}

TEST(DrawHookGauge, PrintsLabelsAtTheirAnchors) {
    HookGaugeData data = GaugeAt(37);
    const QImage frame = RenderGaugeFrame(data, kW, kH);
    const QRgb bg = data.backgroundColor;
    // Maximum "100": bottom on y 74.4, from x 110.2; minimum "0": bottom on 270.96.
    const InkBox maxLabel = FindInk(frame, QRect(107, 50, 93, 30), bg);
    ASSERT_TRUE(maxLabel.found);
    EXPECT_GE(maxLabel.left, 110);
    EXPECT_LE(maxLabel.bottom, 75);
    EXPECT_GE(maxLabel.top, 56);
    const InkBox minLabel = FindInk(frame, QRect(107, 245, 93, 30), bg);
    ASSERT_TRUE(minLabel.found);
    EXPECT_LE(minLabel.bottom, 271);
    EXPECT_GE(minLabel.top, 252);
    // "37 m" under the bar, centred on x 85, top at 276.3.
    const InkBox value = FindInk(frame, QRect(0, 276, kW, 24), bg);
    ASSERT_TRUE(value.found);
    EXPECT_NEAR((value.left + value.right) / 2.0, 85, 3);
    EXPECT_GE(value.top, 276);
    // The caption over the bar, centred, bottom at 23.7.
    const InkBox caption = FindInk(frame, QRect(0, 0, kW, 24), bg);
    ASSERT_TRUE(caption.found);
    EXPECT_NEAR((caption.left + caption.right) / 2.0, 85, 3);
    EXPECT_LE(caption.bottom, 24);
}

TEST(DrawHookGauge, ValueLabelShowsTheUnclampedValue) {
    // 150 and -20 place the hook at the ends, yet print as they are: wider than "100 m".
    const QRgb bg = HookGaugeData().backgroundColor;
    const QRect under(0, 277, kW, 23);
    const int w100 = [&] {
        const InkBox b = FindInk(RenderGaugeFrame(GaugeAt(100), kW, kH), under, bg);
        return b.right - b.left;
    }();
    const InkBox w150 = FindInk(RenderGaugeFrame(GaugeAt(150), kW, kH), under, bg);
    const InkBox wMinus = FindInk(RenderGaugeFrame(GaugeAt(-20), kW, kH), under, bg);
    const InkBox w7 = FindInk(RenderGaugeFrame(GaugeAt(7), kW, kH), under, bg);
    EXPECT_NEAR(w150.right - w150.left, w100, 2);  // same digit count
    EXPECT_GT(w100, w7.right - w7.left + 10);      // one digit against three
    EXPECT_GT(wMinus.right - wMinus.left, w7.right - w7.left + 5);
}

TEST(DrawHookGauge, EmptyCaptionDrawsNothingAboveTheBar) {
    HookGaugeData data = GaugeAt(37);
    data.caption.clear();
    const QImage frame = RenderGaugeFrame(data, kW, kH);
    EXPECT_FALSE(HasInk(frame, QRect(0, 0, kW, 24), data.backgroundColor));
}

// Only the width places the bar: a wider frame is the same picture moved by half the change.
TEST(DrawHookGauge, WidthOnlyMovesThePicture) {
    const QImage narrow = RenderGaugeFrame(GaugeAt(37), kW, kH);
    const QImage wide = RenderGaugeFrame(GaugeAt(37), kW + 60, kH);
    EXPECT_EQ(wide.copy(30, 0, kW, kH), narrow);
}

TEST(DrawHookGauge, SurfaceTooLowForTextStillDrawsTheBar) {
    HookGaugeData data = GaugeAt(50);
    Status status = Status::Ok;
    const QImage frame = RenderGaugeFrame(data, 100, 16, &status);
    EXPECT_EQ(status, Status::Ok);
    EXPECT_TRUE(HasInk(frame, QRect(48, 2, 3, 12), data.backgroundColor));  // the bar
    EXPECT_FALSE(HasInk(frame, QRect(52, 0, 48, 16), data.backgroundColor));  // no labels
}

// A drawing object that cannot be made leaves out only what it would have drawn; the
// failure is recorded in the context and the rest of the frame is there.
TEST(DrawHookGauge, MissingDrawingObjectsLeaveOnlyTheirOwnElementsOut) {
    const QRgb bg = HookGaugeData().backgroundColor;
    const QRect labels(107, 50, 93, 30);
    struct Case {
        ObjectKind kind;
        int failures;
        bool labelsDrawn;
        bool ropeDrawn;
    } cases[] = {
        {ObjectKind::Font, 1, false, true},
        {ObjectKind::StringFormat, 1, false, true},
        {ObjectKind::Pen, 1, true, false},  // the grey rope pen is made first
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.kind));
        platform::FailNextCreations(c.kind, c.failures);
        Status status = Status::Ok;
        const QImage frame = RenderGaugeFrame(GaugeAt(37), kW, kH, &status);
        platform::FailNextCreations(c.kind, 0);
        EXPECT_EQ(status, Status::InvalidParameter);
        EXPECT_EQ(HasInk(frame, labels, bg), c.labelsDrawn);
        EXPECT_EQ(Grey(frame, 77, 100) < 0x80, c.ropeDrawn);
        EXPECT_LT(DarkestNear(frame, 85, 178), 0x90);  // hook shank
        EXPECT_LE(Grey(frame, 64, 260), 10);                                     // bar
    }
}
