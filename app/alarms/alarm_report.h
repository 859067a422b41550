// The alarm state as the site receives it: one JSON object for the alarm topic, and the same
// fields as environment variables for the --on-alarm command. Names and words are English
// and stable, for machines (keys in alphabetical order):
//   {"alarms":{"limit":"active-unacknowledged","sensor":"gone","warning":"active-acknowledged"},
//    "height":37.5,"highest":"limit","online":true,"reading":"live","silenced":false,
//    "time":"2026-05-01T08:30:00.250Z"}
// "highest" is null and "height" is null when there is none.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "app/alarms/alarm_tracker.h"

namespace app {

// "warning", "sensor", "limit".
const char* AlarmKindName(AlarmKind kind);
// "gone", "active-unacknowledged", "active-acknowledged", "cleared-unacknowledged".
const char* AlarmStateName(AlarmState state);
// "waiting", "live", "stale", "lost".
const char* ReadingStateName(ReadingState state);

// The JSON object, compact, on one line.
QByteArray AlarmJson(const AlarmSet& alarms, const AlarmReading& reading, const QDateTime& time);
// What the site is told when the program has gone without a word: the broker's will.
QByteArray OfflineAlarmJson();

// The environment of the --on-alarm command: LIFTVIEW_ALARM_HIGHEST ("none" when none),
// LIFTVIEW_ALARM_WARNING, LIFTVIEW_ALARM_SENSOR, LIFTVIEW_ALARM_LIMIT (each alarm's state),
// LIFTVIEW_ALARM_SILENCED ("0" or "1"), LIFTVIEW_HEIGHT (empty when none), LIFTVIEW_READING,
// LIFTVIEW_ALARM_TIME, LIFTVIEW_ALARM_JSON (all of it as above).
std::vector<std::pair<QString, QString>> AlarmEnvironment(const AlarmSet& alarms,
                                                          const AlarmReading& reading,
                                                          const QDateTime& time);

// A command from the alarm topic's /set: "acknowledge" or "silence" (blanks around it are
// fine); nothing for anything else.
enum class RemoteCommand { Acknowledge, Silence };
std::optional<RemoteCommand> ReadRemoteCommand(const QByteArray& payload);

}  // namespace app
