#include "app/live_input/reading_feed.h"

#include <QMetaObject>
#include <algorithm>
#include <chrono>
#include <utility>

namespace app {

ReadingFeed::ReadingFeed(Sinks sinks, int frameIntervalMs)
    : sinks_(std::move(sinks)), frameIntervalMs_(frameIntervalMs) {
    pacer_.setSingleShot(true);
    connect(&pacer_, &QTimer::timeout, this, &ReadingFeed::Deliver);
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
    if (sinceLastHeight_.isValid()) {
        const qint64 wait = frameIntervalMs_ - sinceLastHeight_.elapsed();
        if (wait > 0) {
            // The height stays in the box (so the source sends no further signal) and the
            // latest one is taken when the interval is over.
            if (!pacer_.isActive()) pacer_.start(int(wait));
            return;
        }
    }
    std::optional<MeasuredHeight> height;
    {
        std::lock_guard lock(handOverMutex_);
        // A height posted after a loss that is still on its way waits for it.
        if (pendingAfterLosses_ == lossesDelivered_) height = std::exchange(pending_, std::nullopt);
    }
    if (height) {
        sinceLastHeight_.start();
        sinks_.target(*height);
    }
}

void ReadingFeed::DeliverLost(std::optional<MeasuredHeight> before, FeedFault fault) {
    // The last height before the loss is shown first, unpaced: the loss must not wait.
    if (before) {
        sinceLastHeight_.start();
        sinks_.target(*before);
    }
    sinks_.lost(fault);
    ++lossesDelivered_;
    // A height posted after the loss may have waited for it.
    pacer_.stop();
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
