// Numbered timers: ids map to their own timers, restarts replace, kills stop.
#include <gtest/gtest.h>

#include <QObject>
#include <QTest>
#include <QTimerEvent>
#include <vector>

#include "platform/windows/numbered_timers.h"

namespace {

// Runs numbered timers on a QObject and records whose ticks arrive. Qt delivers each tick to
// timerEvent, which asks IdOf for its number: a known one goes into fired, any other raises
// foreignTicks. Both change only while events are processed, so the tests wait in the event loop
// before they read them.
class TimerOwner : public QObject {
public:
    platform::NumberedTimers timers{*this};
    std::vector<unsigned> fired;
    int foreignTicks = 0;

protected:
    void timerEvent(QTimerEvent* event) override {
        if (const auto id = timers.IdOf(*event))
            fired.push_back(*id);
        else
            ++foreignTicks;
    }
};

TEST(NumberedTimers, TicksArriveUnderTheirOwnIds) {
    TimerOwner owner;
    ASSERT_TRUE(owner.timers.SetTimer(1, 5));
    ASSERT_TRUE(owner.timers.SetTimer(7, 5));
    // A plain Qt timer on the same object lands in the same timerEvent, so IdOf has to tell it
    // from ids 1 and 7.
    const int foreign = owner.startTimer(5);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const auto has = [&](unsigned id) {
            return std::find(owner.fired.begin(), owner.fired.end(), id) != owner.fired.end();
        };
        return has(1) && has(7) && owner.foreignTicks > 0;
    }));
    owner.killTimer(foreign);
    for (unsigned id : owner.fired) EXPECT_TRUE(id == 1 || id == 7) << id;
}

TEST(NumberedTimers, KilledTimerStopsAndOthersGoOn) {
    TimerOwner owner;
    owner.timers.SetTimer(1, 5);
    owner.timers.SetTimer(2, 5);
    EXPECT_TRUE(owner.timers.KillTimer(1));
    EXPECT_FALSE(owner.timers.IsRunning(1));
    EXPECT_TRUE(owner.timers.IsRunning(2));
    EXPECT_FALSE(owner.timers.KillTimer(1));
    EXPECT_FALSE(owner.timers.KillTimer(3));
    // Starts the record afresh, so that what follows holds only ticks made after the kill.
    owner.fired.clear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return owner.fired.size() >= 3; }));
    for (unsigned id : owner.fired) EXPECT_EQ(id, 2u);
}

TEST(NumberedTimers, SettingARunningIdRestartsItWithTheNewPeriod) {
    TimerOwner owner;
    // An hour long, so two ticks within the wait below can come only from the 5 ms restart.
    owner.timers.SetTimer(1, 60 * 60 * 1000);
    owner.timers.SetTimer(1, 5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return owner.fired.size() >= 2; }));
    EXPECT_TRUE(owner.timers.KillTimer(1));
    const size_t before = owner.fired.size();
    // Eight periods of 5 ms: a timer still running would add to the list.
    QTest::qWait(40);
    EXPECT_EQ(owner.fired.size(), before);
}

TEST(NumberedTimers, NegativePeriodStartsNothing) {
    TimerOwner owner;
    EXPECT_FALSE(owner.timers.SetTimer(4, -1));
    EXPECT_FALSE(owner.timers.IsRunning(4));
}

}  // namespace
