/*
 * Checks the pure arithmetic that places the hook gauge's parts, without drawing anything. Rows of
 * a table pass through ComputeHookGaugeGeometry one at a time, and the returned bar, hook, font
 * and label positions are compared with expected pixels. A second test looks at the hook's
 * relative position alone, where a far smaller error shows than in pixels. Rows share no state, so
 * they can be added or reordered freely.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "gauge/drawing/hook_gauge_geometry.h"
#include "tests/support/special_values.h"

namespace {

// With limits of -kMax and kMax, maxValue - minValue overflows to infinity, so these rows fail if
// the share is computed from that plain difference.
constexpr double kMax = std::numeric_limits<double>::max();

// One row: the inputs, then the expected results. Rows are filled by position, so the field order
// must match the table; two swapped neighbours of the same type would still compile.
struct GeometryCase {
    const char* name;
    float width, height;
    // Limits may be equal or reversed, and value may be NaN or infinite. With limits 100 and 0,
    // the value 50 is both above the maximum and below the minimum; the expected hookTop of 49.2
    // means the maximum wins.
    double minValue, maxValue, value;
    // Extra width only moves the bar: 260 instead of 200 shifts barLeft by half the difference,
    // from 64 to 94, while the other three stay the same.
    float barLeft, barTop, barWidth, barHeight;
    // A hundredth of barHeight in every row: 252 gives 2.52 and 13.44 gives 0.1344.
    double b;
    // hookTop is barTop + 10 b plus the share of a travel of 78 b. For 37 in 0 to 100 the share is
    // 0.63, so 24 + 25.2 + 0.63 * 196.56 = 173.0328.
    float hookTop, hookLeft, labelX;
    int fontHeight;
    // The first two anchors have labelX as their X; the last two are centred on the bar, as in 64
    // + 42 / 2 = 85.
    platform::PointF maxLabel, minLabel, valueLabel, caption;
};

// Bar top 24, b 2.52: the hook's top runs from 24 + 25.2 (at the maximum) to 24 + 221.76
// (at the minimum).
const GeometryCase kGeometryCases[] = {
    {"example at 37", 200, 300, 0, 100, 37, 64, 24, 42, 252, 2.52, 173.0328f, 77.44f, 110.2f, 18,
     {110.2f, 74.4f}, {110.2f, 270.96f}, {85, 276.3f}, {85, 23.7f}},
    {"above the maximum", 200, 300, 0, 100, 150, 64, 24, 42, 252, 2.52, 49.2f, 77.44f, 110.2f, 18,
     {110.2f, 74.4f}, {110.2f, 270.96f}, {85, 276.3f}, {85, 23.7f}},
    {"below the minimum", 200, 300, 0, 100, -20, 64, 24, 42, 252, 2.52, 245.76f, 77.44f, 110.2f, 18,
     {110.2f, 74.4f}, {110.2f, 270.96f}, {85, 276.3f}, {85, 23.7f}},
    {"wider by 60: everything 30 to the right", 260, 300, 0, 100, 37, 94, 24, 42, 252, 2.52,
     173.0328f, 107.44f, 140.2f, 18, {140.2f, 74.4f}, {140.2f, 270.96f}, {115, 276.3f},
     {115, 23.7f}},
    {"no range: hook at the bottom", 200, 300, 50, 50, 50, 64, 24, 42, 252, 2.52, 245.76f, 77.44f,
     110.2f, 18, {110.2f, 74.4f}, {110.2f, 270.96f}, {85, 276.3f}, {85, 23.7f}},
    {"NaN: like a value below the minimum", 200, 300, 0, 100, kNaN, 64, 24, 42, 252, 2.52, 245.76f,
     77.44f, 110.2f, 18, {110.2f, 74.4f}, {110.2f, 270.96f}, {85, 276.3f}, {85, 23.7f}},
    {"+infinity clamps to the top", 200, 300, 0, 100, kInf, 64, 24, 42, 252, 2.52, 49.2f, 77.44f,
     110.2f, 18, {110.2f, 74.4f}, {110.2f, 270.96f}, {85, 276.3f}, {85, 23.7f}},
    {"-infinity clamps to the bottom", 200, 300, 0, 100, -kInf, 64, 24, 42, 252, 2.52, 245.76f,
     77.44f, 110.2f, 18, {110.2f, 74.4f}, {110.2f, 270.96f}, {85, 276.3f}, {85, 23.7f}},
    {"reversed range: a value above the maximum hangs at the top", 200, 300, 100, 0, 50, 64, 24,
     42, 252, 2.52, 49.2f, 77.44f, 110.2f, 18, {110.2f, 74.4f}, {110.2f, 270.96f}, {85, 276.3f},
     {85, 23.7f}},
    // Limits further apart than the largest double: the span is never formed directly.
    {"range -1e308 to 1e308: 0 hangs in the middle", 200, 300, -1e308, 1e308, 0, 64, 24, 42, 252,
     2.52, 147.48f, 77.44f, 110.2f, 18, {110.2f, 74.4f}, {110.2f, 270.96f}, {85, 276.3f},
     {85, 23.7f}},
    {"widest range: the maximum hangs at the top", 200, 300, -kMax, kMax, kMax, 64, 24, 42, 252,
     2.52, 49.2f, 77.44f, 110.2f, 18, {110.2f, 74.4f}, {110.2f, 270.96f}, {85, 276.3f},
     {85, 23.7f}},
    {"widest range: the minimum hangs at the bottom", 200, 300, -kMax, kMax, -kMax, 64, 24, 42,
     252, 2.52, 245.76f, 77.44f, 110.2f, 18, {110.2f, 74.4f}, {110.2f, 270.96f}, {85, 276.3f},
     {85, 23.7f}},
    {"widest range: half the maximum a quarter down", 200, 300, -kMax, kMax, kMax / 2, 64, 24, 42,
     252, 2.52, 98.34f, 77.44f, 110.2f, 18, {110.2f, 74.4f}, {110.2f, 270.96f}, {85, 276.3f},
     {85, 23.7f}},
    // Ranges of 1e-300: as precise as ordinary ones.
    {"range 0 to 1e-300 at 0.37 of it", 200, 300, 0, 1e-300, 3.7e-301, 64, 24, 42, 252, 2.52,
     173.0328f, 77.44f, 110.2f, 18, {110.2f, 74.4f}, {110.2f, 270.96f}, {85, 276.3f},
     {85, 23.7f}},
    {"range 1e-300 to 2e-300 at its middle", 200, 300, 1e-300, 2e-300, 1.5e-300, 64, 24, 42, 252,
     2.52, 147.48f, 77.44f, 110.2f, 18, {110.2f, 74.4f}, {110.2f, 270.96f}, {85, 276.3f},
     {85, 23.7f}},
    {"range -1e-300 to 0 below it", 200, 300, -1e-300, 0, -1, 64, 24, 42, 252, 2.52, 245.76f,
     77.44f, 110.2f, 18, {110.2f, 74.4f}, {110.2f, 270.96f}, {85, 276.3f}, {85, 23.7f}},
    {"too low for text", 100, 16, 0, 100, 0, 48.08f, 1.28f, 2.24f, 13.44f, 0.1344, 13.1072f, 48.7968f,
     50.544f, 0, {50.544f, 3.968f}, {50.544f, 14.4512f}, {49.2f, 14.736f}, {49.2f, 1.264f}},
};

}  // namespace

TEST(HookGaugeGeometry, PlacesBarHookLabelsAndAnchors) {
    for (const auto& c : kGeometryCases) {
        SCOPED_TRACE(c.name);
        const HookGaugeGeometry g =
            ComputeHookGaugeGeometry(c.width, c.height, c.minValue, c.maxValue, c.value);
        // Wide enough for float rounding at these sizes, yet far below a visible pixel.
        constexpr float kTol = 1e-3f;
        EXPECT_NEAR(g.barLeft, c.barLeft, kTol);
        EXPECT_NEAR(g.barTop, c.barTop, kTol);
        EXPECT_NEAR(g.barWidth, c.barWidth, kTol);
        EXPECT_NEAR(g.barHeight, c.barHeight, kTol);
        // Tighter than kTol because hook positions multiply b by up to 88, which would magnify an
        // error in it.
        EXPECT_NEAR(g.b, c.b, 1e-6);
        EXPECT_NEAR(g.hookTop, c.hookTop, kTol);
        EXPECT_NEAR(g.hookLeft, c.hookLeft, kTol);
        EXPECT_NEAR(g.labelX, c.labelX, kTol);
        EXPECT_EQ(g.fontHeight, c.fontHeight);
        // The first entry names std::pair and so fixes the element type that the bare braces after
        // it convert to.
        for (auto [got, want] : {std::pair{g.maxLabelAnchor, c.maxLabel},
                                 {g.minLabelAnchor, c.minLabel},
                                 {g.valueLabelAnchor, c.valueLabel},
                                 {g.captionAnchor, c.caption}}) {
            EXPECT_NEAR(got.X, want.X, kTol);
            EXPECT_NEAR(got.Y, want.Y, kTol);
        }
        EXPECT_TRUE(std::isfinite(g.hookTop));
    }
}

// The share of the travel below the top, before it is rounded into pixels: exact halves and
// quarters at the widest ranges, and tiny ranges as precise as ordinary ones.
TEST(HookGaugeGeometry, ShareOfTheTravelHoldsForEveryFiniteRange) {
    struct Case {
        // share is (maxValue - value) / (maxValue - minValue) in exact arithmetic, 0 at the
        // maximum and 1 at the minimum: 2.5e-301 in 0 to 1e-300 gives 0.75.
        double minValue, maxValue, value, share;
    } const cases[] = {
        {-1e308, 1e308, 0, 0.5},
        {-kMax, kMax, 0, 0.5},
        {-kMax, kMax, kMax / 2, 0.25},
        {-kMax, kMax, -kMax / 2, 0.75},
        {-kMax, 0, -kMax / 4, 0.25},
        {0, 1e-300, 2.5e-301, 0.75},
        {1e-300, 2e-300, 1.5e-300, 0.5},
        {-3e-300, -1e-300, -1.5e-300, 0.25},
        {0, 100, 25, 0.75},
    };
    for (const auto& c : cases) {
        // These cases have no name, so the numbers themselves identify a failing one.
        SCOPED_TRACE(::testing::Message() << c.minValue << " .. " << c.maxValue << " at " << c.value);
        const HookGaugeGeometry g = ComputeHookGaugeGeometry(200, 300, c.minValue, c.maxValue, c.value);
        // The pixel tolerance of 1e-3 over a travel of 196.56 would let a share be wrong by about
        // 5e-6; this bound is millions of times stricter.
        EXPECT_NEAR(g.fromTop, c.share, 1e-12);
    }
}
