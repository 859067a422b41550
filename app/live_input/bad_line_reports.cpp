#include "app/live_input/bad_line_reports.h"

namespace app {

BadLineReports::BadLineReports(Clock::duration interval) : interval_(interval) {}

bool BadLineReports::MayPrint(Clock::time_point now) const {
    return !lastPrinted_ || now - *lastPrinted_ >= interval_;
}

std::string BadLineReports::HeldBackText(std::uint64_t count) {
    return std::to_string(count) + (count == 1 ? " more bad line" : " more bad lines") +
           " skipped without a report";
}

std::optional<std::string> BadLineReports::Add(const std::string& report, Clock::time_point now) {
    if (!MayPrint(now)) {
        ++heldBack_;
        return std::nullopt;
    }
    std::string text = report;
    if (heldBack_ > 0) text += " (" + HeldBackText(heldBack_) + " before it)";
    heldBack_ = 0;
    lastPrinted_ = now;
    return text;
}

std::optional<BadLineReports::Clock::time_point> BadLineReports::SummaryDue() const {
    if (heldBack_ == 0 || !lastPrinted_) return std::nullopt;
    return *lastPrinted_ + interval_;
}

std::optional<std::string> BadLineReports::TakeSummary(Clock::time_point now, bool final) {
    if (heldBack_ == 0 || (!final && !MayPrint(now))) return std::nullopt;
    std::string text = HeldBackText(heldBack_);
    heldBack_ = 0;
    // The summary is a report of its own: the next one waits a whole interval after it.
    lastPrinted_ = now;
    return text;
}

}  // namespace app
