// A replay of a recording on the UI thread: it wakes only when the next recorded row is due
// (and once a second for the recorded time on the mark), and hands the window what the
// display showed then. Keys: Space pauses, Left/Right seek 10 s, Down/Up one minute, 1, 2, 3
// run at 1x, 10x, 100x, Home goes back to the start.
#pragma once

#include <QObject>
#include <QTimer>
#include <vector>

#include "app/recorder/record_database.h"
#include "app/recorder/replay_clock.h"
#include "app/recorder/shown_at.h"

class QKeyEvent;

namespace app {

class ReplayPlayer : public QObject {
    Q_OBJECT
public:
    ReplayPlayer(std::vector<recorder::EventRecord> events,
                 std::vector<recorder::HeightRow> heights, std::int64_t fromMs, int speed);

    // Begins the replay (the window's gauge is ready).
    void Start();
    // One of the replay's keys: true when it was one.
    bool HandleKey(const QKeyEvent& event);

    std::int64_t Position() const;
    const recorder::ReplayClock& Clock() const { return clock_; }
    const recorder::ShownAt& Shown() const { return shown_; }
    std::int64_t StartMs() const { return startMs_; }

signals:
    // What the display showed at Position(), or the replay's pace changed.
    void Changed();

private:
    void Step();

    std::vector<recorder::EventRecord> events_;
    std::vector<recorder::HeightRow> heights_;
    std::int64_t startMs_;
    std::int64_t endMs_;
    recorder::ReplayClock clock_;
    recorder::ShowCursor cursor_;
    recorder::ShownAt shown_;
    QTimer timer_;
};

// The recording's rows read whole for a replay; an error's words when it cannot be read.
struct ReplayRows {
    std::vector<recorder::EventRecord> events;
    std::vector<recorder::HeightRow> heights;
    std::string error;
};
ReplayRows ReadReplayRows(const std::string& path);

}  // namespace app
