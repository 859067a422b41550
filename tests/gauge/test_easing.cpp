// The easing of the displayed value toward the target, step by step.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "gauge/model/easing.h"

namespace {

struct EasingCase {
    const char* name;
    double from;
    double target;
    std::vector<double> expected;  // the displayed value after each step, to the target
};

const EasingCase kCases[] = {
    {"0 to 20", 0, 20, {3, 6, 9, 12, 15, 20}},
    {"20 to 0", 20, 0, {17, 14, 11, 8, 5, 0}},
    {"0 to 50",
     0,
     50,
     {5, 9.5, 13.55, 17.195, 20.4755, 23.4755, 26.4755, 29.4755, 32.4755, 35.4755, 38.4755,
      41.4755, 44.4755, 50}},
    {"0 to 100",
     0,
     100,
     {10,          19,           27.1,          34.39,         40.951,        46.8559,
      52.17031,    56.953279,    61.2579511,    65.13215599,   68.618940391,  71.7570463519,
      74.7570463519, 77.7570463519, 80.7570463519, 83.7570463519, 86.7570463519,
      89.7570463519, 92.7570463519, 95.7570463519, 100}},
    {"100 to 90", 100, 90, {97, 94, 90}},
    {"60 to 50", 60, 50, {57, 54, 50}},
    {"70 to 30",
     70,
     30,
     {66, 62.4, 59.16, 56.16, 53.16, 50.16, 47.16, 44.16, 41.16, 38.16, 35.16, 30}},
    {"equal target", 42.5, 42.5, {42.5}},
};

TEST(EaseStep, ReachesEachTargetThroughTheExpectedValues) {
    for (const EasingCase& c : kCases) {
        SCOPED_TRACE(c.name);
        double shown = c.from;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            shown = EaseStep(shown, c.target);
            EXPECT_DOUBLE_EQ(shown, c.expected[i]) << "step " << i + 1;
        }
        // Once there, it stays exactly there.
        EXPECT_EQ(shown, c.target);
        EXPECT_EQ(EaseStep(shown, c.target), c.target);
    }
}

TEST(EaseStep, ANewTargetTurnsTheMovementFromWhereItIs) {
    double shown = 0;
    std::vector<double> seen;
    for (int i = 0; i < 2; ++i) seen.push_back(shown = EaseStep(shown, 100));
    while (shown != 0 && seen.size() < 20) seen.push_back(shown = EaseStep(shown, 0));
    EXPECT_EQ(seen, (std::vector<double>{10, 19, 16, 13, 10, 7, 4, 0}));
}

// From one end of the widest range to the other, every step stays finite, moves toward the
// target, and the value arrives.
TEST(EaseStep, CrossesRangesWiderThanTheLargestDouble) {
    constexpr double kMax = std::numeric_limits<double>::max();
    for (auto [from, target] : {std::pair{-kMax, kMax}, {kMax, -kMax}, {-1e308, 1e308}}) {
        SCOPED_TRACE(::testing::Message() << from << " to " << target);
        double shown = from;
        int steps = 0;
        while (shown != target && steps < 20000) {
            const double next = EaseStep(shown, target);
            ASSERT_TRUE(std::isfinite(next)) << "step " << steps;
            ASSERT_LT(std::fabs(target / 2 - next / 2), std::fabs(target / 2 - shown / 2));
            shown = next;
            ++steps;
        }
        EXPECT_EQ(shown, target);
    }
}

}  // namespace
