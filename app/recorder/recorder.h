// The recorder as the window sees it (UI thread): it stamps what the operator saw with the
// time, turns it into rows (app/recorder/record_events.h) and hands them to the writer
// thread. It never waits for the disk; the file's trouble comes back as StatusChanged.
#pragma once

#include <QObject>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/alarms/alarm_set.h"
#include "app/recorder/record_events.h"
#include "app/recorder/record_options.h"
#include "app/recorder/record_writer.h"
#include "gauge/model/reading.h"

namespace app {

class Recorder : public QObject {
    Q_OBJECT
public:
    // Starts the writer; the start event and the settings in force follow.
    Recorder(const RecordOptions& options, const std::string& unit,
             const RecordedSettings& settings);
    // The stop event, then the writer writes what is left and ends.
    ~Recorder() override;

    void Height(double height);
    // The reading's state and zone now, with the reason of a lost reading.
    void Reading(ReadingState state, ReadingZone zone, std::optional<double> height,
                 const std::string& reason);
    void Alarms(const AlarmSet& alarms);

    const recorder::WriterStatus& Status() const { return status_; }

signals:
    // The file could not be written, or can be again.
    void StatusChanged();

private:
    void Post(recorder::Row row);

    std::string unit_;
    std::optional<double> lastHeight_;
    std::optional<ReadingState> state_;
    std::optional<ReadingZone> zone_;
    std::string reason_;
    AlarmSet alarms_;
    std::optional<std::int64_t> clockOffset_;  // wall minus monotonic, when last written
    recorder::WriterStatus status_;
    std::unique_ptr<recorder::RecordWriter> writer_;
};

}  // namespace app
