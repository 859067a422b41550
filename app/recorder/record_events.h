// What the recorder writes for what the operator sees: a plain function for each kind of
// change, so that tests hold the rows against tables of changes.
#pragma once

#include <QString>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/alarms/alarm_set.h"
#include "app/recorder/record_rows.h"
#include "app/recorder/record_writer.h"
#include "gauge/model/reading.h"
#include "options/gauge_model_options.h"

namespace app {

// The settings in force, by name (the command line's option without dashes) and value.
using RecordedSettings = std::vector<std::pair<std::string, std::string>>;

// "normal", "warning", "limit" (states and alarms are named as the alarm report names them).
const char* ZoneName(ReadingZone zone);

// A height row when `height` differs from the last one written (or none was); a steady
// height writes nothing.
std::optional<recorder::HeightRow> HeightChange(std::optional<double> lastWritten, double height,
                                                std::int64_t timeMs, const std::string& unit);

// One event per alarm whose state changed (raised, acknowledged, cleared) and one when the
// sound was silenced, in rising order of severity.
std::vector<recorder::EventRow> AlarmEvents(const AlarmSet& before, const AlarmSet& after,
                                            std::int64_t timeMs, std::optional<double> height,
                                            const std::string& unit);

// The settings a recording starts with, named as the command line names them: the range,
// unit, caption, the limits given, the stale time (seconds) and the hysteresis.
RecordedSettings SettingsInForce(const options::GaugeModelOptions& model,
                                 const GaugeLimits& limits, std::chrono::milliseconds staleAfter,
                                 double hysteresis);

// A setting event for each setting of `now` that is new or differs from `before`, with the
// old value where there was one.
std::vector<recorder::EventRow> SettingEvents(const RecordedSettings& before,
                                              const RecordedSettings& now, std::int64_t timeMs);

// The notice the window shows while the recording cannot be written; empty while it can.
QString RecordingNotice(const recorder::WriterStatus& status);

}  // namespace app
