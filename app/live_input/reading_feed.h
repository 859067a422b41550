// The one place where a network source (an MQTT subscription, a Modbus poll) hands what it
// learns to the gauge: heights, the loss of the reading, reports of bad input. Sources call
// it from any thread; the sinks run on the thread that owns the feed (the UI thread):
//   - heights reach `target` at most once per hand-over interval, always the latest one (a
//     burst within an interval hands over only its last height);
//   - a loss reaches `lost` with its fault after any height posted before it, so a late
//     height cannot undo it;
//   - bad-input reports reach `message` at most one a second; of those held back, the
//     latest is told with their count once the second is over. A burst of them crosses to
//     the owner's thread as its latest report and a count: one hand-over, not one each.
#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "app/live_input/bad_line_reports.h"
#include "app/live_input/feed_fault.h"
#include "app/live_input/hand_over_pacer.h"

namespace app {

// A height with what is known of its age: measured as it arrived (the default), at a time
// its payload gives, or at an unknown time (a broker's retained message).
struct MeasuredHeight {
    double height = 0;
    std::optional<std::chrono::system_clock::time_point> measuredAt;
    bool ageUnknown = false;
};

// The height's age as the gauge is to count it at `now`: none for a height of unknown age;
// otherwise from the time its payload gives (a time ahead of this machine's clock counts as
// now), or zero for a height measured as it arrived.
std::optional<std::chrono::milliseconds> AgeOf(const MeasuredHeight& height,
                                               std::chrono::system_clock::time_point now);

class ReadingFeed : public QObject {
    Q_OBJECT
public:
    struct Sinks {
        std::function<void(const MeasuredHeight& height)> target;
        std::function<void(const FeedFault& fault)> lost;
        std::function<void(const std::string& text)> message;
    };

    ReadingFeed(Sinks sinks, int handOverIntervalMs);

    // Any thread. None of them reaches a sink once the feed is gone: the hand-over is a
    // queued call that Qt drops for a deleted receiver, and sources stop before the feed goes.
    void PostHeight(const MeasuredHeight& height);
    void PostHeight(double height) { PostHeight(MeasuredHeight{height, std::nullopt, false}); }
    void PostLost(const FeedFault& fault = {});
    // `earlier`: bad inputs that came just before this one and were counted, not described
    // (a burst read in one go is reported as its latest).
    void PostBadInput(const std::string& report, std::uint64_t earlier = 0);
    // Said at once, not rate-limited: a source's own news (connection lost, back again).
    void PostMessage(const std::string& text);

private:
    Q_INVOKABLE void Deliver();
    void DeliverLost(std::optional<MeasuredHeight> before, FeedFault fault);
    Q_INVOKABLE void DeliverBadInput();
    void TellHeldBack();
    void ScheduleSummary(BadLineReports::Clock::time_point now);

    Sinks sinks_;
    // The latest height not yet handed over, and how many losses were posted before it.
    // Guarded by handOverMutex_ between the sources' threads and the owner's; a height is
    // only handed over once every loss posted before it has been.
    std::mutex handOverMutex_;
    std::optional<MeasuredHeight> pending_;
    std::uint64_t pendingAfterLosses_ = 0;
    std::uint64_t lossesPosted_ = 0;
    std::uint64_t lossesDelivered_ = 0;  // owner's thread only
    HandOverPacer pacer_;
    // The latest bad-input report not yet handed over, and how many came before it since
    // the last hand-over; guarded by badInputMutex_ between the sources' threads and the
    // owner's.
    std::mutex badInputMutex_;
    std::optional<std::string> pendingBadInput_;
    std::uint64_t pendingBadBefore_ = 0;
    BadLineReports reports_;  // owner's thread only
    QTimer summary_;          // tells the count of held-back reports when it is due
    // Serialises messages from the sources' threads and the owner's, so that lines on
    // standard error never interleave.
    std::mutex messageMutex_;
};

}  // namespace app
