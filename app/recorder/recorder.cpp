#include "app/recorder/recorder.h"

#include <chrono>

#include "app/alarms/alarm_report.h"
#include "app/recorder/record_time.h"
#include "liftview/build_constants.h"

namespace app {

Recorder::Recorder(const RecordOptions& options, const std::string& unit,
                   const RecordedSettings& settings)
    : unit_(unit) {
    writer_ = std::make_unique<recorder::RecordWriter>(
        recorder::WriterSettings{options.path, options.retention},
        [this](const recorder::WriterStatus& status) {
            // Writer thread: the status travels to the UI thread by value.
            QMetaObject::invokeMethod(
                this,
                [this, status] {
                    status_ = status;
                    emit StatusChanged();
                },
                Qt::QueuedConnection);
        });
    const std::int64_t now = recorder::NowMs();
    Post(recorder::EventRow{now, "start", "liftview", liftview::build::kVersionText, "", "",
                            std::nullopt, unit_});
    for (auto& event : SettingEvents({}, settings, now)) Post(std::move(event));
}

Recorder::~Recorder() {
    Post(recorder::EventRow{recorder::NowMs(), "stop", "liftview", "", "", "", lastHeight_,
                            unit_});
    // The writer's last status may still be queued to this object: Qt drops it with it.
    writer_.reset();
}

void Recorder::Height(double height) {
    if (auto row = HeightChange(lastHeight_, height, recorder::NowMs(), unit_)) {
        lastHeight_ = height;
        Post(std::move(*row));
    }
}

void Recorder::Reading(ReadingState state, ReadingZone zone, std::optional<double> height,
                       const std::string& reason) {
    const std::int64_t now = recorder::NowMs();
    if (state != state_ || (state == ReadingState::Lost && reason != reason_)) {
        Post(recorder::EventRow{now, "state", "reading", ReadingStateName(state),
                                state_ ? ReadingStateName(*state_) : "",
                                state == ReadingState::Lost ? reason : "", height, unit_});
        state_ = state;
        reason_ = reason;
    }
    // A zone needs a height: before the first there is none to be in.
    if (height && zone != zone_) {
        Post(recorder::EventRow{now, "zone", "height", ZoneName(zone),
                                zone_ ? ZoneName(*zone_) : "", "", height, unit_});
        zone_ = zone;
    }
}

void Recorder::Alarms(const AlarmSet& alarms) {
    for (auto& event : AlarmEvents(alarms_, alarms, recorder::NowMs(), lastHeight_, unit_))
        Post(std::move(event));
    alarms_ = alarms;
}

void Recorder::Post(recorder::Row row) {
    // Only when something is written anyway: a settled program is woken for nothing.
    const std::int64_t offset = recorder::NowMs() - recorder::MonotonicMs();
    if (clockOffset_) {
        if (const auto jump = recorder::ClockJump(*clockOffset_, offset)) {
            writer_->Post(recorder::EventRow{recorder::NowMs(), "clock", "wall clock",
                                             std::to_string(*jump) + " ms", "", "",
                                             std::nullopt, ""});
        }
    }
    clockOffset_ = offset;
    writer_->Post(std::move(row));
}

}  // namespace app
