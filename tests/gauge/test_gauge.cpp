// The hook gauge: targets, the eased values its frames show, when it counts as started,
// what it tells assistive technology and the frames it paints.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QSignalSpy>

#include <QWidget>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <thread>

#include "gauge/drawing/draw_hook_gauge.h"
#include "gauge/drawing/hook_gauge_parts.h"
#include "platform/threads/thread_activity.h"
#include "tests/gauge/gauge_frames.h"
#include "tests/gauge/gauge_test_windows.h"
#include "tests/support/special_values.h"

namespace {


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

    // At the target the worker sleeps: however many frames the gate would let through,
    // none comes.
    gauge.gate.Allow(2);
    ASSERT_TRUE(Eventually([&] { return gauge.Asleep(); }));
    QTest::qWait(100);
    EXPECT_EQ(gauge.gate.Entered(), 8);

    gauge.OnDestroy();
    gauge.SetTargetValue(30);  // stored, but nothing renders any more
    EXPECT_EQ(gauge.Target(), 30);
    EXPECT_EQ(gauge.Shown().size(), 8u);
}

TEST_F(GaugeOnWorker, PaintsTheFrameOfItsDisplayedValueAndReportsItToAssistiveTechnology) {
    GatedGauge gauge(true);
    gauge.SetTargetValue(20);
    EXPECT_EQ(gauge.accessibleName(), QStringLiteral("高度"));
    ASSERT_TRUE(gauge.CreateGauge(&host, QRect(0, 0, 200, 300), 12934));
    gauge.gate.Allow(6);
    ASSERT_TRUE(gauge.WaitShown(6));
    ASSERT_EQ(gauge.Shown().back(), 20);
    // Settled: the front is the sixth frame, at 20 m.
    ASSERT_TRUE(Eventually([&] { return gauge.Asleep(); }));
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
    ASSERT_TRUE(Eventually([&] { return gauge.Asleep(); }));  // settled at 20

    // The first change wakes the worker, which waits at the gate until all have been made.
    gauge.SetRange(-50, 250);
    gauge.SetRange(std::nan(""), 10);  // ignored, like a non-finite target
    gauge.SetRange(0, kInf);
    gauge.SetUnit(QStringLiteral("ft"));
    gauge.SetCaption(QStringLiteral("吊钩"));
    EXPECT_EQ(gauge.accessibleName(), QStringLiteral("吊钩"));
    ASSERT_TRUE(gauge.gate.WaitEntered(7));
    gauge.gate.Allow(1);
    ASSERT_TRUE(gauge.WaitShown(7));
    ASSERT_TRUE(Eventually([&] { return gauge.Asleep(); }));  // the front: the seventh frame
    EXPECT_EQ(gauge.gate.Entered(), 7);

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

// What the kernel counts for the gauge's render thread.
platform::ThreadActivity WorkerActivity(GatedGauge& gauge) {
    const std::optional<platform::ThreadActivity> activity =
        platform::ReadThreadActivity(gauge.Worker().ThreadId());
    EXPECT_TRUE(activity.has_value());
    return activity.value_or(platform::ThreadActivity{});
}

TEST_F(GaugeOnWorker, ReportsItsStartMovesAndRestsFromTheFramesOnScreen) {
    GatedGauge gauge(true);
    QSignalSpy started(&gauge, &CGauge::Started);
    QSignalSpy moved(&gauge, &CGauge::ValueShown);
    QSignalSpy rested(&gauge, &CGauge::TargetReached);
    gauge.SetTargetValue(20);
    ASSERT_TRUE(gauge.CreateGauge(&host, QRect(0, 0, 200, 300), 12934));
    gauge.gate.Allow(6);  // 3, 6, 9, 12, 15, 20
    ASSERT_TRUE(gauge.WaitShown(6));
    ASSERT_TRUE(Eventually([&] { return rested.count() == 1; }));
    EXPECT_EQ(started.count(), 1);
    EXPECT_EQ(rested.at(0).at(0).toDouble(), 20.0);
    EXPECT_EQ(gauge.ShownValue(), 20.0);
    // Frames handed over before the UI thread took them in are reported as one.
    ASSERT_GE(moved.count(), 1);
    EXPECT_EQ(moved.last().at(0).toDouble(), 20.0);
    for (int i = 1; i < moved.count(); ++i)
        EXPECT_GT(moved.at(i).at(0).toDouble(), moved.at(i - 1).at(0).toDouble());

    // At rest, a frame that changes only the look reports nothing.
    const int movesAtRest = moved.count();
    const std::uint64_t handedOver = gauge.HandOverCount();
    const int paints = gauge.Paints();
    gauge.SetCaption(QStringLiteral("吊钩"));
    gauge.gate.Allow(1);
    ASSERT_TRUE(Eventually([&] { return gauge.HandOverCount() > handedOver; }));
    ASSERT_TRUE(Eventually([&] { return gauge.Paints() > paints; }));  // presented
    EXPECT_EQ(moved.count(), movesAtRest);
    EXPECT_EQ(rested.count(), 1);

    // A new target: moves, then one more rest.
    gauge.SetTargetValue(5);
    gauge.gate.Open();
    ASSERT_TRUE(Eventually([&] { return rested.count() == 2; }));
    EXPECT_EQ(rested.at(1).at(0).toDouble(), 5.0);
    EXPECT_GT(moved.count(), movesAtRest);
    EXPECT_EQ(started.count(), 1);
}

TEST_F(GaugeOnWorker, ColoursFaceAndDecimalsReachTheNextFrame) {
    GatedGauge gauge(true);
    gauge.SetTargetValue(20.25);
    ASSERT_TRUE(gauge.CreateGauge(&host, QRect(0, 0, 200, 300), 12934));
    gauge.gate.Open();
    ASSERT_TRUE(Eventually([&] { return gauge.ShownValue() == 20.25; }));

    gauge.SetColors(0xFF202830, 0xFFF0F0F0);
    gauge.SetFontFace(QStringLiteral("DejaVu Sans"));
    gauge.SetDecimals(2);

    HookGaugeData model;
    model.value = 20.25;
    model.backgroundColor = 0xFF202830;
    model.textColor = 0xFFF0F0F0;
    model.fontFace = QStringLiteral("DejaVu Sans");
    model.decimals = 2;
    EXPECT_EQ(ValueLabelText(model), QStringLiteral("20.25 m"));
    const QImage expected = RenderGaugeFrame(model, 200, 300);
    ASSERT_FALSE(expected.isNull());
    EXPECT_TRUE(Eventually([&] { return gauge.Front() == expected; }));
}

TEST_F(GaugeOnWorker, ASettledGaugeSleepsForASecondThenWakesForEachKindOfChange) {
    GatedGauge gauge(true, CGaugeWnd::kFrameInterval);
    gauge.gate.Open();
    gauge.SetTargetValue(20);
    ASSERT_TRUE(gauge.CreateGauge(&host, QRect(0, 0, 200, 300), 12934));
    ASSERT_TRUE(Eventually([&] { return gauge.LastShown() == 20 && gauge.Asleep(); }));
    EXPECT_EQ(gauge.Shown(), (std::vector<double>{3, 6, 9, 12, 15, 20}));
    ASSERT_TRUE(Eventually([&] { return gauge.Reading().text == "20 m"; }));
    QTest::qWait(100);  // the last repaint reaches the screen

    // A second of real time: the thread is not woken once, nothing is drawn or painted.
    const unsigned ticks = gauge.Worker().TicksRun();
    const std::uint64_t handed = gauge.HandOverCount();
    const int paints = gauge.Paints();
    const platform::ThreadActivity before = WorkerActivity(gauge);
    QTest::qWait(1000);
    const platform::ThreadActivity after = WorkerActivity(gauge);
    EXPECT_EQ(after.voluntarySwitches, before.voluntarySwitches);
    EXPECT_EQ(after.runNanoseconds, before.runNanoseconds);
    EXPECT_EQ(gauge.Worker().TicksRun(), ticks);
    EXPECT_EQ(gauge.HandOverCount(), handed);
    EXPECT_EQ(gauge.Paints(), paints);

    // Each change wakes it for one frame, which shows the change, and it sleeps again.
    struct Change {
        const char* what;
        std::function<void()> make;
        std::function<bool()> shown;
    };
    const std::vector<Change> changes = {
        {"new target", [&] { gauge.SetTargetValue(22); },
         [&] { return gauge.Reading().text == "22 m"; }},
        {"model change", [&] { gauge.SetUnit(QStringLiteral("ft")); },
         [&] { return gauge.Reading().text == "22 ft"; }},
        {"resize", [&] { gauge.resize(210, 290); },
         [&] { return gauge.Front().size() == QSize(210, 290); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        const unsigned woken = gauge.Worker().TicksRun();
        const std::uint64_t frames = gauge.HandOverCount();
        change.make();
        ASSERT_TRUE(Eventually([&] {
            return gauge.Worker().TicksRun() == woken + 1 && gauge.Asleep();
        }));
        EXPECT_EQ(gauge.HandOverCount(), frames + 1);
        EXPECT_TRUE(Eventually(change.shown));
        QTest::qWait(3 * CGaugeWnd::kFrameInterval);
        EXPECT_EQ(gauge.Worker().TicksRun(), woken + 1);
    }

    // A stop ends the sleeping thread at once, without another frame.
    const unsigned last = gauge.Worker().TicksRun();
    gauge.OnDestroy();
    EXPECT_EQ(gauge.Worker().TicksRun(), last);
    EXPECT_EQ(gauge.Worker().State(), WorkerState::Idle);
}

TEST_F(GaugeOnWorker, AStaleAgeCostsOneFrameASecondWithNoPauseAfterIt) {
    using namespace std::chrono_literals;
    GatedGauge gauge(true, CGaugeWnd::kFrameInterval);
    gauge.gate.Open();
    gauge.SetStaleAfter(50ms);
    gauge.SetTargetValue(20);
    ASSERT_TRUE(gauge.CreateGauge(&host, QRect(0, 0, 200, 300), 12934));
    auto shownWithAge = [&](int seconds) {
        return Eventually([&] {
            return gauge.StaleSeconds() == seconds && gauge.Asleep() &&
                   gauge.Reading().staleSeconds == seconds;
        });
    };
    ASSERT_TRUE(shownWithAge(1));
    const unsigned ticks = gauge.Worker().TicksRun();
    const unsigned pauses = gauge.Worker().PausesTaken();
    // The next whole second of age: one frame shows it, and the worker sleeps at once.
    ASSERT_TRUE(shownWithAge(2));
    EXPECT_EQ(gauge.Worker().TicksRun(), ticks + 1);
    EXPECT_EQ(gauge.Worker().PausesTaken(), pauses);
}

TEST_F(GaugeOnWorker, AMoveStillDrawsEveryEasedValueAndRepaintsOnlyAroundTheHook) {
    // The values after a new target, frame for frame: the worker stays awake until the
    // frame that lands on the target and draws nothing after it. The range changes where
    // the hook is drawn, not the values.
    struct Case {
        double minValue, maxValue, from, to;
        std::vector<double> expected;
    };
    const std::vector<Case> cases = {
        {0, 100, 0, 20, {3, 6, 9, 12, 15, 20}},
        {0, 100, 20, 0, {17, 14, 11, 8, 5, 0}},
        {0, 100, 100, 90, {97, 94, 90}},
        {-50, 250, 0, 50,
         {5, 9.5, 13.55, 17.195, 20.4755, 23.4755, 26.4755, 29.4755, 32.4755, 35.4755,
          38.4755, 41.4755, 44.4755, 50}},
        {-50, 250, 70, 30,
         {66, 62.4, 59.16, 56.16, 53.16, 50.16, 47.16, 44.16, 41.16, 38.16, 35.16, 30}},
        // Beyond the range: to the target at once when it lies beyond the same end, else
        // eased from that end.
        {10, 40, 60, 50, {50}},
        {10, 40, 60, 20, {37, 34, 31, 28, 25, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to << " in [" << c.minValue
                                        << ", " << c.maxValue << "]");
        GatedGauge gauge(true);
        gauge.gate.Open();
        gauge.SetRange(c.minValue, c.maxValue);
        gauge.SetTargetValue(c.from);
        ASSERT_TRUE(gauge.CreateGauge(&host, QRect(0, 0, 200, 300), 12934));
        ASSERT_TRUE(Eventually([&] { return gauge.LastShown() == c.from && gauge.Asleep(); }));
        const std::size_t settled = gauge.Shown().size();
        gauge.SetTargetValue(c.to);
        ASSERT_TRUE(Eventually([&] { return gauge.LastShown() == c.to && gauge.Asleep(); }));
        const std::vector<double> shown = gauge.Shown();
        const std::vector<double> moved(shown.begin() + std::ptrdiff_t(settled), shown.end());
        ASSERT_EQ(moved.size(), c.expected.size());
        for (std::size_t i = 0; i < moved.size(); ++i)
            EXPECT_NEAR(moved[i], c.expected[i], 1e-9) << "frame " << i + 1;
    }

    // A small move repaints only around the hook and the value label.
    GatedGauge gauge(true);
    gauge.gate.Open();
    gauge.SetTargetValue(20);
    ASSERT_TRUE(gauge.CreateGauge(&host, QRect(0, 0, 200, 300), 12934));
    ASSERT_TRUE(Eventually([&] { return gauge.Reading().text == "20 m" && gauge.Asleep(); }));
    QTest::qWait(100);  // the last repaint reaches the screen
    const int paints = gauge.Paints();
    gauge.SetTargetValue(17);
    ASSERT_TRUE(Eventually([&] { return gauge.Paints() > paints; }));
    const QRect painted = gauge.LastPainted().boundingRect();
    EXPECT_LT(painted.width() * painted.height(), 200 * 300 / 4);
    const QImage shown = gauge.grab().toImage();
    EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied),
              gauge.Front().convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

// Spins (no sleep: the moments that matter are microseconds apart) until `done` holds.
bool SpinUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!done())
        if (std::chrono::steady_clock::now() > deadline) return false;
    return true;
}

TEST_F(GaugeOnWorker, TargetsSetWhileTheWorkerSettlesAreNeverLost) {
    // Each round: a target one snap away wakes the worker for one frame, which lands on it
    // and decides to sleep; a second target comes from this thread a few microseconds
    // after that frame has begun, around the decision. A wake-up lost between the decision
    // and the sleep leaves the gauge asleep on the first target.
    GatedGauge gauge(true, 0);
    gauge.gate.Open();
    ASSERT_TRUE(gauge.CreateGauge(&host, QRect(0, 0, 40, 60), 12934));
    ASSERT_TRUE(SpinUntil([&] { return gauge.Asleep(); }));
    std::mt19937 random(18);
    std::uniform_int_distribution<int> delayNs(0, 20'000);
    for (int round = 1; round <= 400; ++round) {
        SCOPED_TRACE(round);
        const double first = 4.0 * round, second = first + 2;
        const int entered = gauge.gate.Entered();
        gauge.SetTargetValue(first);
        ASSERT_TRUE(SpinUntil([&] { return gauge.gate.Entered() > entered; }));
        const auto until = std::chrono::steady_clock::now() + std::chrono::nanoseconds(delayNs(random));
        while (std::chrono::steady_clock::now() < until) {
        }
        gauge.SetTargetValue(second);
        ASSERT_TRUE(SpinUntil([&] { return gauge.Asleep(); }));
        ASSERT_EQ(gauge.LastShown(), second);
    }
    EXPECT_TRUE(Eventually([&] { return gauge.Reading().text == "1602 m"; }));
}

}  // namespace
