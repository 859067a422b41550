// The stale time's rule on its own: when a reading turns stale, the age it shows, and when
// the answer next changes.
#include <gtest/gtest.h>

#include "gauge/model/staleness.h"

namespace {

using std::chrono::milliseconds;

TEST(Staleness, LiveUntilTheStaleTimeThenStaleWithItsAgeInWholeSeconds) {
    struct Case {
        long long age, staleAfter;
        bool held;
        bool stale;
        int seconds;
        std::optional<long long> reviewIn;
    };
    const Case cases[] = {
        {0, 0, false, false, 0, std::nullopt},  // no stale time: live for ever
        {3'600'000, 0, false, false, 0, std::nullopt},
        {200, 3000, false, false, 0, 2800},  // live: review when the time runs out
        {2999, 3000, false, false, 0, 1},
        {3000, 3000, false, true, 3, 1000},  // stale at the stale time, age 3 s
        {3400, 3000, false, true, 3, 600},   // the next whole second of the age
        {59'999, 3000, false, true, 59, 1},
        {100, 0, true, true, 0, 900},  // held stale by the host, any stale time
        {100, 5000, true, true, 0, 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "age " << c.age << " after " << c.staleAfter << (c.held ? " held" : ""));
        const Staleness s = StalenessAt(milliseconds(c.age), milliseconds(c.staleAfter), c.held);
        EXPECT_EQ(s.stale, c.stale);
        EXPECT_EQ(s.ageSeconds, c.seconds);
        ASSERT_EQ(s.reviewIn.has_value(), c.reviewIn.has_value());
        if (c.reviewIn) {
            EXPECT_EQ(s.reviewIn->count(), *c.reviewIn);
        }
    }
}

TEST(Staleness, AnAgeBeyondABillionSecondsShowsABillion) {
    const Staleness s =
        StalenessAt(std::chrono::duration_cast<milliseconds>(std::chrono::hours(24 * 365 * 40)),
                    milliseconds(1000), false);
    EXPECT_TRUE(s.stale);
    EXPECT_EQ(s.ageSeconds, 1'000'000'000);
}

}  // namespace
