// Live input for a gauge, on the UI thread's side: a reader thread reads the source, and the
// heights it finds reach `target` here by queued calls, at most one per hand-over interval and
// always the latest (a burst of lines within an interval hands over only its last height).
// Reports go to `message` as the reader makes them (on the reader thread); the end of the
// input reaches `ended` here, once, after the last height. When a followed pipe's writer
// goes, `writerClosed` hears of it here after that writer's last height, unless a height of
// a later writer has already arrived.
#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/live_input/hand_over_pacer.h"
#include "app/live_input/latest_value_mailbox.h"
#include "app/live_input/live_input_reader.h"

namespace app {

class LiveFeed : public QObject {
    Q_OBJECT
public:
    struct Sinks {
        std::function<void(double height)> target;             // UI thread
        std::function<void()> ended;                           // UI thread, once
        std::function<void(const std::string& text)> message;  // reader thread
        std::function<void()> writerClosed;                    // UI thread; optional
    };

    LiveFeed(std::unique_ptr<platform::FollowedSource> source, Sinks sinks, int handOverIntervalMs);
    // Stops the reader first: no call reaches a sink afterwards.
    ~LiveFeed() override;

    void Start();
    void Stop();

    const std::string& SourceName() const { return reader_->SourceName(); }
    // The height last handed to `target`, if any.
    std::optional<double> LastHeight() const { return lastHeight_; }

private:
    // A height with the number of writers that had gone before it came.
    struct Posted {
        double height = 0;
        std::uint64_t writersGone = 0;
    };

    Q_INVOKABLE void Deliver();
    Q_INVOKABLE void OnEnded();
    void OnWriterClosed(std::uint64_t writersGone);
    void HandOver(const Posted& posted);

    Sinks sinks_;
    LatestMailbox<Posted> mailbox_;
    std::uint64_t writersGone_ = 0;     // reader thread only
    std::uint64_t deliveredAfter_ = 0;  // UI thread: writersGone of the last height handed over
    HandOverPacer pacer_;
    std::optional<double> lastHeight_;
    bool ended_ = false;
    std::unique_ptr<LiveInputReader> reader_;  // last: its thread uses the members above
};

}  // namespace app
