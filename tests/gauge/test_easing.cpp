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

const EasingCase kEasingCases[] = {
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
    for (const EasingCase& c : kEasingCases) {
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

// Inside the range the gauge's easing is EaseStep's, frame for frame.
TEST(EaseStepWithin, InsideTheRangeStepsExactlyAsEaseStep) {
    for (const EasingCase& c : kEasingCases) {
        SCOPED_TRACE(c.name);
        double shown = c.from;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            const double next = EaseStepWithin(shown, c.target, 0, 100);
            EXPECT_EQ(next, EaseStep(shown, c.target)) << "step " << i + 1;
            shown = next;
        }
    }
}

TEST(EaseStepWithin, AValueBeyondTheRangeCostsNoMoreThanCrossingIt) {
    constexpr double kMax = std::numeric_limits<double>::max();
    struct Case {
        const char* name;
        double shown, target;
        double firstStep;  // the value after one step
    };
    const Case cases[] = {
        // Back toward the range: from its end, as EaseStep goes from there.
        {"above, target inside", 1e307, 5, EaseStep(100, 5)},
        {"below, target inside", -1e308, 50, EaseStep(0, 50)},
        {"largest, target at the end", kMax, 100, 100},
        // Beyond the same end as the shown value: straight to the target.
        {"above, target above", 1e308, 200, 200},
        {"below, target below", -1e300, -7, -7},
        // Further out, or across the whole range: today's steps.
        {"above, target further out", 1e307, 1e308, EaseStep(1e307, 1e308)},
        {"inside, target far out", 5, 1e308, EaseStep(5, 1e308)},
        {"above, target below", 1e6, -1e6, EaseStep(100, -1e6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EaseStepWithin(c.shown, c.target, 0, 100), c.firstStep);
        // The range given the other way round means the same.
        EXPECT_EQ(EaseStepWithin(c.shown, c.target, 100, 0), c.firstStep);
    }
}

// An outlier between two readings of 5: the display is back at 5 within a second of frames
// (30 ms each), however far out the outlier was.
TEST(EaseStepWithin, ComesBackFromAnOutlierWithinASecond) {
    for (double outlier : {1e6, 1e308, -1e308, std::numeric_limits<double>::max()}) {
        SCOPED_TRACE(outlier);
        double shown = 5;
        for (int i = 0; i < 17; ++i) shown = EaseStepWithin(shown, outlier, 0, 100);
        int frames = 0;
        while (shown != 5 && frames < 1000) {
            shown = EaseStepWithin(shown, 5, 0, 100);
            ++frames;
        }
        EXPECT_EQ(shown, 5);
        EXPECT_LE(frames, 33);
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
