// Keeps reports of bad input lines to at most one per interval (a second), so that a
// source gone wrong cannot flood the terminal. Lines held back are counted, and the count is
// told with the next report, or on its own once the interval is over.
// Plain logic: the caller gives the time.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace app {

class BadLineReports {
public:
    using Clock = std::chrono::steady_clock;

    explicit BadLineReports(Clock::duration interval = std::chrono::seconds(1));

    // A bad line, described by `report`, at `now`: the text to print now, or nothing when a
    // report was printed less than an interval ago (the line is then counted).
    std::optional<std::string> Add(const std::string& report, Clock::time_point now);

    // When lines are held back: the time from which their count may be told.
    std::optional<Clock::time_point> SummaryDue() const;
    // The count of held-back lines, when there are any and it is due at `now`, or at once
    // when `final` (the input has ended).
    std::optional<std::string> TakeSummary(Clock::time_point now, bool final = false);

private:
    bool MayPrint(Clock::time_point now) const;
    static std::string HeldBackText(std::uint64_t count);

    Clock::duration interval_;
    std::optional<Clock::time_point> lastPrinted_;
    std::uint64_t heldBack_ = 0;
};

}  // namespace app
