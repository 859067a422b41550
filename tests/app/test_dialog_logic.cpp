// The target cycle as the gauge receives it, and which window-menu commands open About.
#include <gtest/gtest.h>

#include <vector>

#include "app/dialog_logic.h"

namespace {

// Steps the demo cycle by hand and checks which timer ticks yield a target. Cycle copies the table
// into the vector that NextTarget reads, while each test owns the index that NextTarget moves on.
// The index advances before the value is read, so position 0 comes last in a round.
std::vector<double> Cycle() { return {app::kTargetCycle.begin(), app::kTargetCycle.end()}; }

TEST(TargetCycle, GaugeReceivesTwentyFirstFiftyThirteenthAndTwentyAgainFourteenth) {
    const std::vector<double> values = Cycle();
    std::uint32_t index = 0;
    std::vector<double> received;
    for (int tick = 0; tick < 16; ++tick) {
        const auto target = app::NextTarget(app::kCycleTimerId, true, index, values);
        ASSERT_TRUE(target.has_value()) << "tick " << tick;
        received.push_back(*target);
    }
    // The table has 13 values. Ticks 1 to 12 deliver positions 1 to 12, tick 13 wraps to position
    // 0 (50), and ticks 14 to 16 repeat 20, 0, 60.
    const std::vector<double> expected = {20, 0,  60, 30, 70, 100, 90, 60,
                                          50, 70, 30, 0,  50, 20,  0,  60};
    EXPECT_EQ(received, expected);
}

TEST(TargetCycle, TicksDuringTheIntroOrFromOtherTimersChangeNothing) {
    const std::vector<double> values = Cycle();
    struct Case {
        unsigned timerId;
        bool started;
    };
    for (const Case c : {Case{app::kCycleTimerId, false}, Case{2, true}, Case{0, true},
                         Case{100, false}}) {
        std::uint32_t index = 5;
        EXPECT_FALSE(app::NextTarget(c.timerId, c.started, index, values).has_value())
            << "timer " << c.timerId << " started " << c.started;
        EXPECT_EQ(index, 5u);
    }
    // The intro's ticks do not count: the first tick after it still delivers position 1.
    std::uint32_t index = 0;
    for (int i = 0; i < 4; ++i) app::NextTarget(app::kCycleTimerId, false, index, values);
    EXPECT_EQ(app::NextTarget(app::kCycleTimerId, true, index, values), 20.0);
}

TEST(TargetCycle, IndexLeftPastTheEndWrapsToTheStart) {
    const std::vector<double> values = Cycle();
    // Tells a reset from a remainder: 41 % 13 would give position 2, whose value is 0, not 50.
    std::uint32_t index = 40;
    EXPECT_EQ(app::NextTarget(app::kCycleTimerId, true, index, values), 50.0);
    EXPECT_EQ(index, 0u);
}

TEST(AboutCommand, LowFourBitsAreIgnoredAndNothingElseMatches) {
    for (unsigned command = 0x0010; command <= 0x001F; ++command)
        EXPECT_TRUE(app::IsAboutCommand(command)) << std::hex << command;
    // The neighbours 0x000F and 0x0020 bound the range; 0x0110, 0x1010 and 0xF010 differ from
    // 0x0010 just in higher bits, which must count.
    for (unsigned command : {0x0000u, 0x000Fu, 0x0020u, 0x0110u, 0x1010u, 0xF010u, 0xF020u,
                             0xF060u, 0xF120u})
        EXPECT_FALSE(app::IsAboutCommand(command)) << std::hex << command;
}

}  // namespace
