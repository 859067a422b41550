// Keeps reports of bad input lines to at most one per interval (a second), so that a
// source gone wrong cannot flood the terminal, while every report still names a line. Lines
// held back are counted; once the interval is over the next report names the latest of
// them (or the bad line that comes then) with the count of the others.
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
    // report was printed less than an interval ago (the line is then held back). `earlier`:
    // bad lines that came just before it and were never described (a burst handed over as
    // its latest line), counted as held back.
    std::optional<std::string> Add(const std::string& report, Clock::time_point now,
                                   std::uint64_t earlier = 0);

    // When lines are held back: the time from which the latest of them may be reported.
    std::optional<Clock::time_point> HeldBackDue() const;
    // The report of the latest held-back line with the count of the others, when lines are
    // held back and it is due at `now`, or at once when `final` (the input has ended).
    std::optional<std::string> TakeHeldBack(Clock::time_point now, bool final = false);

private:
    bool MayPrint(Clock::time_point now) const;
    std::string Printed(const std::string& report, std::uint64_t others, Clock::time_point now);

    Clock::duration interval_;
    std::optional<Clock::time_point> lastPrinted_;
    std::uint64_t heldBack_ = 0;
    std::string latestHeldBack_;
};

}  // namespace app
