// The hook gauge: targets, the eased values its frames show, when it counts as started,
// what it tells assistive technology and the frames it paints.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleValueInterface>

#include <QWidget>
#include <cmath>
#include <limits>

#include "gauge/drawing/draw_hook_gauge.h"
#include "tests/gauge/gauge_frames.h"
#include "tests/gauge/gauge_test_windows.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(Gauge, ANonFiniteTargetIsIgnoredAndALaterOneIsApproachedAsUsual) {
    for (const double bad : {kNaN, kInf, -kInf}) {
        SCOPED_TRACE(bad);
        GatedGauge gauge(true);  // no worker: the test runs the frames
        gauge.gate.Open();
        gauge.SetTargetValue(20);
        gauge.Step();
        gauge.SetTargetValue(bad);
        EXPECT_EQ(gauge.Target(), 20);
        for (int i = 0; i < 5; ++i) gauge.Step();
        gauge.SetTargetValue(14);
        gauge.Step();
        gauge.Step();
        EXPECT_EQ(gauge.Shown(), (std::vector<double>{3, 6, 9, 12, 15, 20, 17, 14}));
    }
}

TEST(Gauge, ATargetOutsideTheRangeIsStoredUnchanged) {
    GatedGauge gauge(true);
    gauge.gate.Open();
    gauge.SetTargetValue(-250.5);
    EXPECT_EQ(gauge.Target(), -250.5);
    gauge.SetTargetValue(1e6);
    EXPECT_EQ(gauge.Target(), 1e6);
}

class GaugeOnWorker : public ::testing::Test {
protected:
    void SetUp() override {
        host.resize(260, 360);
        host.show();
    }
    QWidget host;
};

TEST_F(GaugeOnWorker, PlaysTheIntroThenFollowsTargetsWithTheEasedValues) {
    GatedGauge gauge(false);
    gauge.SetTargetValue(100);  // stored during the intro, approached from its end
    EXPECT_FALSE(gauge.HasStarted());
    ASSERT_TRUE(gauge.CreateGauge(&host, QRect(0, 0, 200, 300), 12934));

    ASSERT_TRUE(gauge.gate.WaitEntered(1));
    EXPECT_EQ(gauge.IntroFramesAtFirstStep(), CGaugeWnd::kIntroFrames);
    EXPECT_FALSE(gauge.HasStarted());  // the first animation frame has not begun

    gauge.gate.Allow(2);
    ASSERT_TRUE(gauge.WaitShown(2));
    EXPECT_TRUE(gauge.HasStarted());
    // The worker now waits at the third frame; the new target is taken there.
    ASSERT_TRUE(gauge.gate.WaitEntered(3));
    gauge.SetTargetValue(0);
    gauge.gate.Allow(6);
    ASSERT_TRUE(gauge.WaitShown(8));
    EXPECT_EQ(gauge.Shown(), (std::vector<double>{10, 19, 16, 13, 10, 7, 4, 0}));

    // The gauge keeps rendering at the target.
    gauge.gate.Allow(2);
    ASSERT_TRUE(gauge.WaitShown(10));
    EXPECT_EQ(gauge.Shown().back(), 0);

    gauge.OnDestroy();
    gauge.SetTargetValue(30);  // stored, but nothing renders any more
    EXPECT_EQ(gauge.Target(), 30);
    EXPECT_EQ(gauge.Shown().size(), 10u);
}

TEST_F(GaugeOnWorker, PaintsTheFrameOfItsDisplayedValueAndReportsItToAssistiveTechnology) {
    GatedGauge gauge(true);
    gauge.SetTargetValue(20);
    EXPECT_EQ(gauge.accessibleName(), QStringLiteral("高度"));
    ASSERT_TRUE(gauge.CreateGauge(&host, QRect(0, 0, 200, 300), 12934));
    gauge.gate.Allow(6);
    ASSERT_TRUE(gauge.WaitShown(6));
    ASSERT_EQ(gauge.Shown().back(), 20);
    // Held at the seventh frame: the front is the sixth, at 20 m.
    ASSERT_TRUE(gauge.gate.WaitEntered(7));
    ASSERT_TRUE(Eventually([&] { return gauge.Reading().text == "20 m"; }));
    QAccessibleInterface* described = QAccessible::queryAccessibleInterface(&gauge);
    ASSERT_NE(described, nullptr);
    EXPECT_EQ(described->text(QAccessible::Name), QStringLiteral("高度"));
    EXPECT_EQ(described->text(QAccessible::Value), QStringLiteral("20 m"));
    EXPECT_EQ(described->text(QAccessible::Description), QStringLiteral("20 m，实时，正常"));
    // A level with a value: what readers announce as a progress indicator.
    EXPECT_EQ(described->role(), QAccessible::ProgressBar);
    QAccessibleValueInterface* value = described->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toDouble(), 20.0);
    EXPECT_EQ(value->minimumValue().toDouble(), 0.0);
    EXPECT_EQ(value->maximumValue().toDouble(), 100.0);

    HookGaugeData model;
    model.value = 20;
    const QImage expected = RenderGaugeFrame(model, 200, 300);
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(gauge.Front(), expected);

    const QImage shown = gauge.grab().toImage();
    ASSERT_EQ(shown.size(), QSize(200, 300));
    int differing = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 200; ++x)
            differing += shown.pixel(x, y) != expected.pixel(x, y);
    EXPECT_EQ(differing, 0);
}

TEST_F(GaugeOnWorker, ANewRangeUnitAndCaptionReachTheNextFrame) {
    GatedGauge gauge(true);
    gauge.SetTargetValue(20);
    ASSERT_TRUE(gauge.CreateGauge(&host, QRect(0, 0, 200, 300), 12934));
    gauge.gate.Allow(6);
    ASSERT_TRUE(gauge.WaitShown(6));
    ASSERT_TRUE(gauge.gate.WaitEntered(7));  // settled at 20, held at the seventh frame

    gauge.SetRange(-50, 250);
    gauge.SetRange(std::nan(""), 10);  // ignored, like a non-finite target
    gauge.SetRange(0, kInf);
    gauge.SetUnit(QStringLiteral("ft"));
    gauge.SetCaption(QStringLiteral("吊钩"));
    EXPECT_EQ(gauge.accessibleName(), QStringLiteral("吊钩"));
    gauge.gate.Allow(1);
    ASSERT_TRUE(gauge.WaitShown(7));
    ASSERT_TRUE(gauge.gate.WaitEntered(8));  // the front is now the seventh frame

    HookGaugeData model;
    model.minValue = -50;
    model.maxValue = 250;
    model.unit = QStringLiteral("ft");
    model.caption = QStringLiteral("吊钩");
    model.value = 20;
    const QImage expected = RenderGaugeFrame(model, 200, 300);
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(gauge.Front(), expected);
}

TEST_F(GaugeOnWorker, ASettledGaugeWakesButDrawsAndPaintsNothingUntilSomethingChanges) {
    GatedGauge gauge(true);
    gauge.SetTargetValue(20);
    ASSERT_TRUE(gauge.CreateGauge(&host, QRect(0, 0, 200, 300), 12934));
    gauge.gate.Allow(6);  // 3, 6, 9, 12, 15, 20
    ASSERT_TRUE(gauge.WaitShown(6));
    ASSERT_EQ(gauge.HandOverCount(), 6u);

    // Settled: wake-ups go on, frames do not.
    gauge.gate.Allow(4);
    ASSERT_TRUE(gauge.WaitShown(10));
    EXPECT_EQ(gauge.HandOverCount(), 6u);

    // A new target, then a resize: each drawn at the next wake-up, and only then.
    gauge.SetTargetValue(23);
    gauge.gate.Allow(2);
    ASSERT_TRUE(gauge.WaitShown(12));
    EXPECT_EQ(gauge.Shown().back(), 23);
    EXPECT_EQ(gauge.HandOverCount(), 7u);
    gauge.resize(210, 290);
    gauge.gate.Allow(2);
    ASSERT_TRUE(gauge.WaitShown(14));
    EXPECT_EQ(gauge.HandOverCount(), 8u);
    EXPECT_EQ(gauge.Front().size(), QSize(210, 290));
}

TEST_F(GaugeOnWorker, OverASecondOfSettledWakeUpsNothingIsHandedOverOrPainted) {
    GatedGauge gauge(true, CGaugeWnd::kFrameInterval);
    gauge.gate.Open();
    gauge.SetTargetValue(20);
    ASSERT_TRUE(gauge.CreateGauge(&host, QRect(0, 0, 200, 300), 12934));
    ASSERT_TRUE(gauge.WaitShown(8));  // at 20 since the sixth
    ASSERT_TRUE(Eventually([&] { return gauge.Reading().text == "20 m"; }));
    QTest::qWait(100);  // the last repaint reaches the screen

    const std::uint64_t handed = gauge.HandOverCount();
    const int paints = gauge.Paints();
    const std::size_t wakeUps = gauge.Shown().size();
    QTest::qWait(1000);
    EXPECT_GT(gauge.Shown().size(), wakeUps + 10);  // the worker kept its rhythm
    EXPECT_EQ(gauge.HandOverCount(), handed);
    EXPECT_EQ(gauge.Paints(), paints);

    // A small move repaints only around the hook and the value label.
    gauge.SetTargetValue(17);
    ASSERT_TRUE(Eventually([&] { return gauge.Paints() > paints; }));
    const QRect painted = gauge.LastPainted().boundingRect();
    EXPECT_LT(painted.width() * painted.height(), 200 * 300 / 4);
    const QImage shown = gauge.grab().toImage();
    EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied),
              gauge.Front().convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

}  // namespace
