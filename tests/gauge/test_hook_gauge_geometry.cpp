#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "gauge/hook_gauge_geometry.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct GeometryCase {
    const char* name;
    float width, height;
    double minValue, maxValue, value;
    float barLeft, barTop, barWidth, barHeight;
    double b;
    float hookTop, hookLeft, labelX;
    int fontHeight;
    platform::PointF maxLabel, minLabel, valueLabel, caption;
};

// Bar top 24, b 2.52: the hook's top runs from 24 + 25.2 (at the maximum) to 24 + 221.76
// (at the minimum).
const GeometryCase kCases[] = {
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
    {"too low for text", 100, 16, 0, 100, 0, 48.08f, 1.28f, 2.24f, 13.44f, 0.1344, 13.1072f, 48.7968f,
     50.544f, 0, {50.544f, 3.968f}, {50.544f, 14.4512f}, {49.2f, 14.736f}, {49.2f, 1.264f}},
};

}  // namespace

TEST(HookGaugeGeometry, PlacesBarHookLabelsAndAnchors) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const HookGaugeGeometry g =
            ComputeHookGaugeGeometry(c.width, c.height, c.minValue, c.maxValue, c.value);
        constexpr float kTol = 1e-3f;
        EXPECT_NEAR(g.barLeft, c.barLeft, kTol);
        EXPECT_NEAR(g.barTop, c.barTop, kTol);
        EXPECT_NEAR(g.barWidth, c.barWidth, kTol);
        EXPECT_NEAR(g.barHeight, c.barHeight, kTol);
        EXPECT_NEAR(g.b, c.b, 1e-6);
        EXPECT_NEAR(g.hookTop, c.hookTop, kTol);
        EXPECT_NEAR(g.hookLeft, c.hookLeft, kTol);
        EXPECT_NEAR(g.labelX, c.labelX, kTol);
        EXPECT_EQ(g.fontHeight, c.fontHeight);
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
