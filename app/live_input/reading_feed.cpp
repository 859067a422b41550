#include "app/live_input/reading_feed.h"

#include <QMetaObject>
#include <algorithm>
#include <chrono>
#include <utility>

namespace app {

std::optional<std::chrono::milliseconds> AgeOf(const MeasuredHeight& height,
                                               std::chrono::system_clock::time_point now) {
    if (height.ageUnknown) return std::nullopt;
    if (!height.measuredAt) return std::chrono::milliseconds(0);
    return std::max(std::chrono::duration_cast<std::chrono::milliseconds>(now - *height.measuredAt),
                    std::chrono::milliseconds(0));
}

ReadingFeed::ReadingFeed(Sinks sinks, int handOverIntervalMs)
    : sinks_(std::move(sinks)), pacer_(handOverIntervalMs, [this] { Deliver(); }) {
    summary_.setSingleShot(true);
    // A coarse timer may fire a little early, before the count may be told.
    summary_.setTimerType(Qt::PreciseTimer);
    connect(&summary_, &QTimer::timeout, this, &ReadingFeed::TellHeldBack);
}

void ReadingFeed::PostHeight(const MeasuredHeight& height) {
    bool wasEmpty = false;
    {
        std::lock_guard lock(handOverMutex_);
        wasEmpty = !pending_;
        pending_ = height;
        pendingAfterLosses_ = lossesPosted_;
    }
    // One signal per hand-over, however many heights arrive meanwhile.
    if (wasEmpty) QMetaObject::invokeMethod(this, "Deliver", Qt::QueuedConnection);
}

void ReadingFeed::PostLost(const FeedFault& fault) {
    std::optional<MeasuredHeight> before;
    {
        std::lock_guard lock(handOverMutex_);
        // A height waiting now came before the loss: it travels with it.
        before = std::exchange(pending_, std::nullopt);
        ++lossesPosted_;
    }
    QMetaObject::invokeMethod(
        this, [this, before, fault] { DeliverLost(before, fault); }, Qt::QueuedConnection);
}

void ReadingFeed::PostBadInput(const std::string& report, std::uint64_t earlier) {
    bool wasEmpty = false;
    {
        std::lock_guard lock(badInputMutex_);
        wasEmpty = !pendingBadInput_;
        pendingBadBefore_ += earlier + (wasEmpty ? 0 : 1);
        pendingBadInput_ = report;
    }
    // One signal per hand-over, however many bad payloads arrive meanwhile.
    if (wasEmpty) QMetaObject::invokeMethod(this, "DeliverBadInput", Qt::QueuedConnection);
}

void ReadingFeed::PostMessage(const std::string& text) {
    std::lock_guard lock(messageMutex_);
    sinks_.message(text);
}

void ReadingFeed::Deliver() {
    // A height held back stays in the box (so the source sends no further signal) and the
    // latest one is taken when the interval is over.
    if (!pacer_.MayHandOverNow()) return;
    std::optional<MeasuredHeight> height;
    {
        std::lock_guard lock(handOverMutex_);
        // A height posted after a loss that is still on its way waits for it.
        if (pendingAfterLosses_ == lossesDelivered_) height = std::exchange(pending_, std::nullopt);
    }
    if (height) {
        pacer_.HandedOver();
        sinks_.target(*height);
    }
}

void ReadingFeed::DeliverLost(std::optional<MeasuredHeight> before, FeedFault fault) {
    // The last height before the loss is shown first, unpaced: the loss must not wait.
    if (before) {
        pacer_.HandedOver();
        sinks_.target(*before);
    }
    sinks_.lost(fault);
    ++lossesDelivered_;
    // A height posted after the loss may have waited for it.
    pacer_.Cancel();
    Deliver();
}

void ReadingFeed::DeliverBadInput() {
    std::optional<std::string> report;
    std::uint64_t before = 0;
    {
        std::lock_guard lock(badInputMutex_);
        report = std::exchange(pendingBadInput_, std::nullopt);
        before = std::exchange(pendingBadBefore_, 0);
    }
    if (!report) return;
    const auto now = BadLineReports::Clock::now();
    if (auto text = reports_.Add(*report, now, before)) PostMessage(*text);
    ScheduleSummary(now);
}

void ReadingFeed::TellHeldBack() {
    const auto now = BadLineReports::Clock::now();
    if (auto text = reports_.TakeHeldBack(now)) PostMessage(*text);
    ScheduleSummary(now);
}

void ReadingFeed::ScheduleSummary(BadLineReports::Clock::time_point now) {
    if (const auto due = reports_.HeldBackDue(); due && !summary_.isActive())
        summary_.start(int(std::max<std::int64_t>(
            0, std::chrono::ceil<std::chrono::milliseconds>(*due - now).count())));
}

}  // namespace app
