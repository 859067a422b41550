// From the reading over time to the alarms that stand: the zone alarms follow the latest
// height through the thresholds' hysteresis, the sensor alarm follows the reading's state.
#pragma once

#include <optional>

#include "app/alarms/alarm_set.h"
#include "app/alarms/threshold_holds.h"
#include "gauge/model/reading.h"

namespace app {

struct AlarmRules {
    GaugeLimits limits;
    double hysteresis = 0;      // in the gauge's units
    bool staleIsAlarm = false;  // a stale reading raises the sensor alarm, as a lost one does
};

// What the gauge's reading says now: the latest height (none before the first) and its state.
struct AlarmReading {
    std::optional<double> height;
    ReadingState state = ReadingState::Waiting;
};

struct AlarmTracker {
    ThresholdHolds holds;
    AlarmSet alarms;
    bool operator==(const AlarmTracker&) const = default;
};

// The tracker after the reading has become `now`. A lost (or stale) reading keeps the zone
// of its last height: the hook may well still be there. There is no grace time after start:
// a reading lost before its first height raises the sensor alarm at once.
AlarmTracker Track(const AlarmRules& rules, const AlarmTracker& before, const AlarmReading& now);

// Whether any alarm can ever rise: with thresholds, or with a live source that can be lost.
bool AlarmsCanRise(const GaugeLimits& limits, bool liveInput);

}  // namespace app
