// The main dialog's decisions that need no window: the cycle of gauge targets and which
// timer ticks hand one on, and which window-menu commands open the About box.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {
class WindowMenu;
}

namespace app {

// The targets in stored order. The index moves before it is used, so the gauge receives
// them from position 1 on: 20, 0, 60, …, 0, then 50 at the wrap.
inline constexpr std::array<double, 13> kTargetCycle = {50, 20, 0,  60, 30, 70, 100,
                                                        90, 60, 50, 70, 30, 0};

inline constexpr unsigned kCycleTimerId = 1;
inline constexpr int kCycleTimerPeriodMs = 1000;
inline constexpr unsigned kAboutCommand = 0x0010;
inline constexpr int kGaugeControlId = 12934;

// One timer tick: for the cycle timer, once the gauge has started, advances `index`
// (wrapping at the number of values) and returns the target at it. Any other tick, and every
// tick during the intro, returns nothing and leaves `index` alone.
std::optional<double> NextTarget(unsigned timerId, bool gaugeStarted, std::uint32_t& index,
                                 const std::vector<double>& values);

// Whether a window-menu command is the About entry: the low four bits do not count.
constexpr bool IsAboutCommand(unsigned command) { return (command & 0xFFF0) == kAboutCommand; }

// Appends a separator and the About entry when `text` is not empty; otherwise nothing.
void AppendAboutEntry(platform::WindowMenu& menu, const QString& text);

}  // namespace app
