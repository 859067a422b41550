// The gauge's reading: live on each target, stale after the stale time with its age, the
// host's waiting and lost, the zone of the latest target at once (all the engine's, with no
// widget), and what the frames and assistive technology are told of it.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "tests/gauge/gauge_test_windows.h"

namespace {

using namespace std::chrono_literals;

TEST(GaugeReading, LiveOnATargetStaleAfterTheStaleTimeWithItsAgeAndLiveAgainOnTheNext) {
    GaugeEngine gauge;
    QSignalSpy changed(&gauge, &GaugeEngine::ReadingChanged);
    gauge.SetStaleAfter(100ms);
    gauge.SetTargetValue(20);
    EXPECT_EQ(gauge.State(), ReadingState::Live);
    ASSERT_TRUE(Eventually([&] { return gauge.State() == ReadingState::Stale; }));
    EXPECT_EQ(changed.count(), 1);
    // The age counts whole seconds from the last target, not from the deadline.
    EXPECT_LE(gauge.StaleSeconds(), 1);
    ASSERT_TRUE(Eventually([&] { return gauge.StaleSeconds() >= 1; }));
    EXPECT_EQ(changed.count(), 1);  // an older age is no change of state
    gauge.SetTargetValue(21);
    EXPECT_EQ(gauge.State(), ReadingState::Live);
    EXPECT_LE(gauge.StaleSeconds(), 1);
    EXPECT_EQ(changed.count(), 2);
}

TEST(GaugeReading, AnOldMeasurementIsStaleOnArrivalAndOneOfUnknownAgeStaysStaleWithoutAnAge) {
    GaugeEngine gauge;
    gauge.SetStaleAfter(3s);
    gauge.SetTargetValue(1);
    QSignalSpy changed(&gauge, &GaugeEngine::ReadingChanged);
    // Measured ten seconds ago: stale at once, its age counted from the measurement.
    gauge.SetMeasuredTarget(20, 10s);
    EXPECT_EQ(gauge.State(), ReadingState::Stale);
    EXPECT_EQ(gauge.StaleSeconds(), 10);
    EXPECT_EQ(changed.count(), 1);  // straight to stale, never live in between
    gauge.SetStaleAfter(1500ms);
    gauge.SetMeasuredTarget(21, 1s);
    EXPECT_EQ(gauge.State(), ReadingState::Live);
    ASSERT_TRUE(Eventually([&] { return gauge.State() == ReadingState::Stale; }));
    // Half a second after it came, one and a half after it was measured.
    EXPECT_GE(gauge.StaleSeconds(), 1);

    // Of unknown age (a retained message): stale with no age, and it stays so.
    gauge.SetTargetValue(22);
    ASSERT_EQ(gauge.State(), ReadingState::Live);
    gauge.SetMeasuredTarget(23, std::nullopt);
    EXPECT_EQ(gauge.State(), ReadingState::Stale);
    EXPECT_EQ(gauge.StaleSeconds(), kUnknownStaleAge);
    QTest::qWait(1200);
    EXPECT_EQ(gauge.State(), ReadingState::Stale);
    EXPECT_EQ(gauge.StaleSeconds(), kUnknownStaleAge);
    // Without a stale time too: an unknown age is never live.
    gauge.SetStaleAfter(0ms);
    EXPECT_EQ(gauge.State(), ReadingState::Stale);
    gauge.SetTargetValue(24);
    EXPECT_EQ(gauge.State(), ReadingState::Live);
}

TEST(GaugeReading, WaitingLostAndAZeroStaleTimeNeverTurnStale) {
    struct Case {
        const char* name;
        std::function<void(GaugeEngine&)> setUp;
        ReadingState expected;
    };
    const Case cases[] = {
        {"waiting", [](GaugeEngine& g) { g.SetReadingState(ReadingState::Waiting); },
         ReadingState::Waiting},
        {"lost", [](GaugeEngine& g) { g.SetTargetValue(5); g.SetReadingState(ReadingState::Lost); },
         ReadingState::Lost},
        {"no stale time", [](GaugeEngine& g) { g.SetTargetValue(5); g.SetStaleAfter(0ms); },
         ReadingState::Live},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GaugeEngine gauge;
        gauge.SetStaleAfter(20ms);
        c.setUp(gauge);
        // Far beyond the stale time: nothing may have turned the reading stale.
        QTest::qWait(300);
        EXPECT_EQ(gauge.State(), c.expected);
    }
}

TEST(GaugeReading, AStaleTimeChangedWhileStaleCountsFromTheLastTarget) {
    GaugeEngine gauge;
    gauge.SetStaleAfter(50ms);
    gauge.SetTargetValue(5);
    ASSERT_TRUE(Eventually([&] { return gauge.State() == ReadingState::Stale; }));
    gauge.SetStaleAfter(0ms);  // off: the reading is live again
    EXPECT_EQ(gauge.State(), ReadingState::Live);
    gauge.SetStaleAfter(1h);  // the last target is far younger than that
    EXPECT_EQ(gauge.State(), ReadingState::Live);
    gauge.SetStaleAfter(1ms);
    EXPECT_EQ(gauge.State(), ReadingState::Stale);
    // Stale by the host's word stays so, whatever the stale time, until the next target.
    gauge.SetTargetValue(6);
    gauge.SetReadingState(ReadingState::Stale);
    gauge.SetStaleAfter(0ms);
    EXPECT_EQ(gauge.State(), ReadingState::Stale);
    gauge.SetTargetValue(7);
    EXPECT_EQ(gauge.State(), ReadingState::Live);
}

TEST(GaugeReading, TheZoneFollowsTheLatestTargetAtOnceAndEachChangeIsSignalledOnce) {
    GaugeEngine gauge;
    gauge.SetTargetValue(50);
    QSignalSpy changed(&gauge, &GaugeEngine::ReadingChanged);
    EXPECT_FALSE(gauge.SetLimits({10, 5, std::nullopt, std::nullopt}));  // out of order
    ASSERT_TRUE(gauge.SetLimits({0, 10, 80, 90}));
    struct Step {
        double target;
        ReadingZone zone;
        int changes;  // signalled so far
    };
    const Step steps[] = {{50, ReadingZone::Normal, 0}, {85, ReadingZone::Warning, 1},
                          {86, ReadingZone::Warning, 1}, {90, ReadingZone::Limit, 2},
                          {1e6, ReadingZone::Limit, 2},  {10, ReadingZone::Warning, 3},
                          {-1, ReadingZone::Limit, 4},   {50, ReadingZone::Normal, 5}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.target);
        gauge.SetTargetValue(step.target);
        EXPECT_EQ(gauge.Zone(), step.zone);
        EXPECT_EQ(changed.count(), step.changes);
    }
    // New limits judge the latest target again; no value, no zone.
    ASSERT_TRUE(gauge.SetLimits({std::nullopt, std::nullopt, std::nullopt, 40}));
    EXPECT_EQ(gauge.Zone(), ReadingZone::Limit);
    gauge.SetReadingState(ReadingState::Waiting);
    EXPECT_EQ(gauge.Zone(), ReadingZone::Normal);
    EXPECT_EQ(changed.count(), 7);
}

class GaugeReadingOnWorker : public ::testing::Test {
protected:
    void SetUp() override {
        host.resize(260, 360);
        host.show();
    }
    QWidget host;
};

TEST_F(GaugeReadingOnWorker, FramesShowEachChangeAndEachChangeOfStateOrZoneIsOneDescriptionEvent) {
    GatedGauge gauge(true);
    gauge.SetTargetValue(20);
    ASSERT_TRUE(gauge.SetLimits({std::nullopt, std::nullopt, 60, 90}));
    ASSERT_TRUE(gauge.CreateGauge(&host, QRect(0, 0, 200, 300), 12934));
    gauge.gate.Open();
    ASSERT_TRUE(Eventually([&] { return gauge.Reading().text == "20 m"; }));

    // Each emission is one accessibility event, sent in the same place.
    QSignalSpy status(&gauge, &CGaugeWnd::ShownStatusChanged);
    QAccessibleInterface* described = QAccessible::queryAccessibleInterface(&gauge);
    ASSERT_NE(described, nullptr);

    gauge.SetTargetValue(95);  // the limit zone, shown as soon as the target is set
    ASSERT_TRUE(Eventually([&] { return gauge.Reading().zone == ReadingZone::Limit; }));
    ASSERT_TRUE(Eventually([&] { return gauge.Reading().text == "95 m"; }));
    EXPECT_EQ(described->text(QAccessible::Description), QStringLiteral("95 m，实时，超限"));
    EXPECT_EQ(status.count(), 1);

    gauge.SetStaleAfter(50ms);
    ASSERT_TRUE(Eventually([&] {
        return gauge.Reading().state == ReadingState::Stale && gauge.Reading().staleSeconds >= 1;
    }));
    // Live to stale is one change; the age that follows changes the description silently.
    EXPECT_EQ(status.count(), 2);
    EXPECT_TRUE(described->text(QAccessible::Description).startsWith("95 m，过时 "));

    gauge.SetReadingState(ReadingState::Lost);
    ASSERT_TRUE(Eventually([&] { return gauge.Reading().state == ReadingState::Lost; }));
    EXPECT_EQ(described->text(QAccessible::Description), QStringLiteral("95 m，信号丢失，超限"));
    EXPECT_EQ(status.count(), 3);
    QTest::qWait(200);  // a settled gauge sends nothing more
    EXPECT_EQ(status.count(), 3);
    gauge.OnDestroy();
}

TEST_F(GaugeReadingOnWorker, ALostReasonAndAnUnknownAgeAreDrawnAndDescribed) {
    GatedGauge gauge(true);
    gauge.SetTargetValue(20);
    ASSERT_TRUE(gauge.CreateGauge(&host, QRect(0, 0, 200, 300), 12934));
    gauge.gate.Open();
    ASSERT_TRUE(Eventually([&] { return gauge.Reading().text == "20 m"; }));
    QAccessibleInterface* described = QAccessible::queryAccessibleInterface(&gauge);
    ASSERT_NE(described, nullptr);

    // Made at run time, as the program makes its reasons: shared between threads by count.
    gauge.SetLost(QStringLiteral("连接%1").arg(QStringLiteral("被拒")));
    ASSERT_TRUE(Eventually([&] { return gauge.Reading().state == ReadingState::Lost; }));
    EXPECT_EQ(described->text(QAccessible::Description),
              QStringLiteral("20 m，信号丢失：连接被拒，正常"));

    gauge.SetMeasuredTarget(30, std::nullopt);
    ASSERT_TRUE(Eventually([&] { return gauge.Reading().text == "30 m"; }));
    EXPECT_EQ(gauge.Reading().state, ReadingState::Stale);
    EXPECT_EQ(described->text(QAccessible::Description), QStringLiteral("30 m，过时 时间未知，正常"));
    gauge.OnDestroy();
}

}  // namespace
