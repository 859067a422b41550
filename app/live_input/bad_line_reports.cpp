#include "app/live_input/bad_line_reports.h"

namespace app {

BadLineReports::BadLineReports(Clock::duration interval) : interval_(interval) {}

bool BadLineReports::MayPrint(Clock::time_point now) const {
    return !lastPrinted_ || now - *lastPrinted_ >= interval_;
}

std::string BadLineReports::Printed(const std::string& report, std::uint64_t others,
                                    Clock::time_point now) {
    std::string text = report;
    if (others > 0)
        text += " (" + std::to_string(others) +
                (others == 1 ? " more bad line" : " more bad lines") + " since the last report)";
    heldBack_ = 0;
    latestHeldBack_.clear();
    lastPrinted_ = now;
    return text;
}

std::optional<std::string> BadLineReports::Add(const std::string& report, Clock::time_point now,
                                               std::uint64_t earlier) {
    if (!MayPrint(now)) {
        heldBack_ += 1 + earlier;
        latestHeldBack_ = report;
        return std::nullopt;
    }
    return Printed(report, heldBack_ + earlier, now);
}

std::optional<BadLineReports::Clock::time_point> BadLineReports::HeldBackDue() const {
    if (heldBack_ == 0 || !lastPrinted_) return std::nullopt;
    return *lastPrinted_ + interval_;
}

std::optional<std::string> BadLineReports::TakeHeldBack(Clock::time_point now, bool final) {
    if (heldBack_ == 0 || (!final && !MayPrint(now))) return std::nullopt;
    const std::string latest = latestHeldBack_;
    return Printed(latest, heldBack_ - 1, now);
}

}  // namespace app
