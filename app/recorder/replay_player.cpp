#include "app/recorder/replay_player.h"

#include <QKeyEvent>
#include <algorithm>
#include <chrono>

#include "app/recorder/record_time.h"

namespace app {
namespace {

// The mark shows the recorded time to the second: at most one wake-up a second for it.
constexpr std::int64_t kMarkPeriodMs = 1000;

}  // namespace

ReplayRows ReadReplayRows(const std::string& path) {
    ReplayRows rows;
    const auto db =
        recorder::RecordDatabase::Open(path, recorder::RecordDatabase::Mode::Read, rows.error);
    if (!db) return rows;
    const auto covered = db->Covered();
    if (!covered) {
        rows.error = "the recording is empty";
        return rows;
    }
    rows.events = db->Events(covered->first, covered->second);
    rows.heights = db->Heights(covered->first, covered->second);
    return rows;
}

ReplayPlayer::ReplayPlayer(std::vector<recorder::EventRecord> events,
                           std::vector<recorder::HeightRow> heights, std::int64_t fromMs,
                           int speed)
    : events_(std::move(events)),
      heights_(std::move(heights)),
      startMs_(events_.empty() ? 0 : events_.front().row.timeMs),
      endMs_(events_.empty() ? 0 : events_.back().row.timeMs),
      clock_(0, 0, 0, 1, 0) {
    if (!heights_.empty()) {
        startMs_ = std::min(startMs_, heights_.front().timeMs);
        endMs_ = std::max(endMs_, heights_.back().timeMs);
    }
    clock_ = recorder::ReplayClock(startMs_, endMs_, fromMs ? fromMs : startMs_, speed,
                                   recorder::MonotonicMs());
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &ReplayPlayer::Step);
}

std::int64_t ReplayPlayer::Position() const {
    return clock_.Position(recorder::MonotonicMs());
}

void ReplayPlayer::Start() {
    clock_.SetSpeed(clock_.Speed(), recorder::MonotonicMs());
    Step();
}

void ReplayPlayer::Step() {
    const std::int64_t now = recorder::MonotonicMs();
    const std::int64_t position = clock_.Position(now);
    shown_ = cursor_.MoveTo(events_, heights_, position);
    emit Changed();
    // The next row due after this moment; the timer comes at least once a second for the
    // mark's time meanwhile.
    std::int64_t next = endMs_;
    const auto event = std::upper_bound(
        events_.begin(), events_.end(), position,
        [](std::int64_t t, const recorder::EventRecord& e) { return t < e.row.timeMs; });
    if (event != events_.end()) next = std::min(next, event->row.timeMs);
    const auto height = std::upper_bound(
        heights_.begin(), heights_.end(), position,
        [](std::int64_t t, const recorder::HeightRow& h) { return t < h.timeMs; });
    if (height != heights_.end()) next = std::min(next, height->timeMs);
    next = std::min(next, endMs_);
    const std::int64_t wait = clock_.WaitUntil(next, now);
    if (wait >= 0) timer_.start(int(std::min<std::int64_t>(wait, kMarkPeriodMs)));
}

bool ReplayPlayer::HandleKey(const QKeyEvent& event) {
    if (event.modifiers() & ~Qt::KeypadModifier) return false;
    const std::int64_t now = recorder::MonotonicMs();
    switch (event.key()) {
        case Qt::Key_Space: clock_.TogglePause(now); break;
        case Qt::Key_Right: clock_.Seek(10000, now); break;
        case Qt::Key_Left: clock_.Seek(-10000, now); break;
        case Qt::Key_Up: clock_.Seek(60000, now); break;
        case Qt::Key_Down: clock_.Seek(-60000, now); break;
        case Qt::Key_1: clock_.SetSpeed(1, now); break;
        case Qt::Key_2: clock_.SetSpeed(10, now); break;
        case Qt::Key_3: clock_.SetSpeed(100, now); break;
        case Qt::Key_Home: clock_.ToStart(now); break;
        default: return false;
    }
    timer_.stop();
    Step();
    return true;
}

}  // namespace app
