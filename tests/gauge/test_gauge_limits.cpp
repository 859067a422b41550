// The thresholds' rule of order on its own: the messages that name them, and one threshold
// given at a time moving the others it would put out of order.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "gauge/model/gauge_limits.h"

namespace {

using Values = std::array<std::optional<double>, 4>;

GaugeLimits LimitsOf(const Values& v) { return {v[0], v[1], v[2], v[3]}; }
Values ValuesOf(const GaugeLimits& l) {
    return {l.lowerLimit, l.lowerWarning, l.upperWarning, l.upperLimit};
}

TEST(GaugeLimits, ProblemsNameTheThresholdsInTheCallersWords) {
    const GaugeLimits reversed = LimitsOf({std::nullopt, 40, 30, std::nullopt});
    EXPECT_EQ(LimitsProblem(reversed), "--lower-warning must not lie above --upper-warning");
    const ThresholdNames api{"lowerLimit", "lowerWarning", "upperWarning", "upperLimit"};
    EXPECT_EQ(LimitsProblem(reversed, api), "lowerWarning must not lie above upperWarning");
    EXPECT_EQ(LimitsProblem(LimitsOf({std::nullopt, std::nullopt, std::nullopt, HUGE_VAL}), api),
              "upperLimit must be a finite number");
    EXPECT_EQ(LimitsProblem(LimitsOf({1, 2, 3, 4}), api), "");
}

TEST(GaugeLimits, OneThresholdMovesOnlyTheOnesItWouldPutOutOfOrder) {
    const std::optional<double> unset;
    const struct {
        Values before;
        int index;
        std::optional<double> value;
        Values after;
    } cases[] = {
        {{2, 4, 32, 36}, 2, 38, {2, 4, 38, 38}},       // the upper limit moves up with it
        {{2, 4, 32, 36}, 3, 30, {2, 4, 30, 30}},       // the upper warning moves down
        {{2, 4, 32, 36}, 0, 33, {33, 33, 33, 36}},     // every lower one passed
        {{2, 4, 32, 36}, 1, 10, {2, 10, 32, 36}},      // in order: nothing else moves
        {{2, 4, 32, 36}, 3, unset, {2, 4, 32, unset}}, // unset: nothing moves
        {{unset, 4, unset, 36}, 0, 50, {50, 50, unset, 50}},  // unset ones stay unset
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "threshold " << c.index);
        EXPECT_EQ(ValuesOf(WithThreshold(LimitsOf(c.before), c.index, c.value)), c.after);
    }
}

// As QML bindings give them: each threshold once, in any order. Whenever the values given
// are in order, they are what the thresholds end at.
TEST(GaugeLimits, ThresholdsGivenOnceEachEndAtTheirValuesInAnyOrder) {
    const Values quiet{2, 4, 32, 36};
    const Values alarm{6, 8, 38, 39};
    std::array<int, 4> order{0, 1, 2, 3};
    do {
        for (const auto& [from, to] : {std::pair{quiet, alarm}, std::pair{alarm, quiet}}) {
            GaugeLimits limits = LimitsOf(from);
            for (int index : order) limits = WithThreshold(limits, index, to[index]);
            EXPECT_EQ(ValuesOf(limits), to)
                << "order " << order[0] << order[1] << order[2] << order[3];
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

}  // namespace
