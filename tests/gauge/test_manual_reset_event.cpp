// Manual-reset events and the wait on several of them, which the render worker is built on.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/threads/manual_reset_event.h"

using namespace std::chrono_literals;
using platform::EventGroup;
using platform::ManualResetEvent;
using platform::WaitForEvents;
using platform::WaitOutcome;

namespace {

struct ThreeEvents {
    std::shared_ptr<EventGroup> group = std::make_shared<EventGroup>();
    ManualResetEvent a{group}, b{group}, c{group};
};

TEST(ManualResetEvent, AWaitReportsTheFirstSignalledEventInTheOrderGiven) {
    struct Case {
        bool a, b, c;
        WaitOutcome outcome;
        std::size_t index;
    };
    const Case cases[] = {
        {true, false, false, WaitOutcome::Signalled, 0},
        {false, true, false, WaitOutcome::Signalled, 1},
        {false, false, true, WaitOutcome::Signalled, 2},
        {true, true, true, WaitOutcome::Signalled, 0},
        {false, true, true, WaitOutcome::Signalled, 1},
        {false, false, false, WaitOutcome::TimedOut, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << c.b << c.c);
        ThreeEvents e;
        if (c.a) e.a.Set();
        if (c.b) e.b.Set();
        if (c.c) e.c.Set();
        const auto result = WaitForEvents({&e.a, &e.b, &e.c}, 1ms);
        EXPECT_EQ(result.outcome, c.outcome);
        if (c.outcome == WaitOutcome::Signalled) {
            EXPECT_EQ(result.index, c.index);
        }
        // Manual reset: the wait took nothing away.
        EXPECT_EQ(e.a.IsSet(), c.a);
        EXPECT_EQ(e.b.IsSet(), c.b);
    }
}

TEST(ManualResetEvent, StaysSignalledUntilReset) {
    ThreeEvents e;
    e.b.Set();
    EXPECT_EQ(WaitForEvents({&e.b}).outcome, WaitOutcome::Signalled);
    EXPECT_EQ(WaitForEvents({&e.b}).outcome, WaitOutcome::Signalled);
    e.b.Reset();
    EXPECT_FALSE(e.b.IsSet());
    EXPECT_EQ(WaitForEvents({&e.a, &e.b}, 1ms).outcome, WaitOutcome::TimedOut);
}

TEST(ManualResetEvent, AWaitThatCannotBeKeptFailsAtOnce) {
    ManualResetEvent alone;  // a group of its own
    ThreeEvents e;
    e.a.Set();
    alone.Set();
    EXPECT_EQ(WaitForEvents({}).outcome, WaitOutcome::Failed);
    EXPECT_EQ(WaitForEvents({&e.a, nullptr}).outcome, WaitOutcome::Failed);
    // Without a time limit too: mixing groups must not turn into a wait forever.
    EXPECT_EQ(WaitForEvents({&e.a, &alone}).outcome, WaitOutcome::Failed);
}

TEST(ManualResetEvent, AnEventSetOnAnotherThreadEndsAWaitWithoutTimeLimit) {
    ThreeEvents e;
    platform::WaitResult result;
    std::thread waiter([&] { result = WaitForEvents({&e.a, &e.c}); });
    e.b.Set();  // not waited on: the waiter looks again and goes back to sleep
    e.c.Set();
    waiter.join();
    EXPECT_EQ(result.outcome, WaitOutcome::Signalled);
    EXPECT_EQ(result.index, 1u);
}

TEST(ManualResetEvent, ATimedWaitWaitsOutItsTimeWhenNothingIsSignalled) {
    ThreeEvents e;
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_EQ(WaitForEvents({&e.a, &e.b}, 20ms).outcome, WaitOutcome::TimedOut);
    EXPECT_GE(std::chrono::steady_clock::now() - begin, 20ms);
}

}  // namespace
