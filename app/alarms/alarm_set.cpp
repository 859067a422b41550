/*
 * Holds the alarm rules as functions that take an AlarmSet and return a new one or an answer about
 * it; nothing is kept between calls. FollowConditions, Acknowledge and Silence make the next set,
 * while the others pick from a set what to name, flash or sound, going through the kinds by
 * severity where that matters.
 */
#include "app/alarms/alarm_set.h"

namespace app {
namespace {

bool Holds(const AlarmConditions& conditions, AlarmKind kind) {
    switch (kind) {
        case AlarmKind::Warning:
            return conditions.warning;
        case AlarmKind::Sensor:
            return conditions.sensor;
        case AlarmKind::Limit:
            return conditions.limit;
    }
    return false;
}

bool IsActive(AlarmState state) {
    return state == AlarmState::ActiveUnacknowledged || state == AlarmState::ActiveAcknowledged;
}

// The enumeration backwards, so that the first match in a loop is the most severe.
constexpr AlarmKind kBySeverity[kAlarmKinds] = {AlarmKind::Limit, AlarmKind::Sensor,
                                                AlarmKind::Warning};

}  // namespace

// Each alarm moves by itself. A limit that begins, ends and begins again unacknowledged goes
// active, cleared, active; had it been acknowledged while active, its end would have led to Gone.
// An alarm already active is left alone, so a lasting condition neither undoes an acknowledgement
// nor ends the silence.
AlarmSet FollowConditions(const AlarmSet& alarms, const AlarmConditions& now) {
    AlarmSet next = alarms;
    for (std::size_t i = 0; i < kAlarmKinds; ++i) {
        AlarmState& state = next.states[i];
        if (Holds(now, AlarmKind(i))) {
            if (!IsActive(state)) {
                state = AlarmState::ActiveUnacknowledged;
                next.silenced = false;  // a new alarm is heard again
            }
        } else if (state == AlarmState::ActiveUnacknowledged) {
            state = AlarmState::ClearedUnacknowledged;
        } else if (state == AlarmState::ActiveAcknowledged) {
            state = AlarmState::Gone;
        }
    }
    return next;
}

AlarmSet Acknowledge(const AlarmSet& alarms) {
    AlarmSet next = alarms;
    for (AlarmState& state : next.states) {
        // The result matches neither state tested next, so an alarm takes one step per call.
        if (state == AlarmState::ActiveUnacknowledged) state = AlarmState::ActiveAcknowledged;
        if (state == AlarmState::ClearedUnacknowledged) state = AlarmState::Gone;
    }
    return next;
}

AlarmSet Silence(const AlarmSet& alarms) {
    AlarmSet next = alarms;
    // Set even when nothing sounds; it lasts until FollowConditions raises an alarm.
    next.silenced = true;
    return next;
}

std::optional<AlarmKind> HighestAlarm(const AlarmSet& alarms) {
    for (AlarmKind kind : kBySeverity)
        if (alarms.Of(kind) != AlarmState::Gone) return kind;
    return std::nullopt;
}

std::optional<AlarmKind> ShownAlarm(const AlarmSet& alarms) {
    for (AlarmKind kind : kBySeverity) {
        const AlarmState state = alarms.Of(kind);
        if (state == AlarmState::ActiveUnacknowledged || state == AlarmState::ClearedUnacknowledged)
            return kind;
    }
    return HighestAlarm(alarms);
}

bool AnyUnacknowledged(const AlarmSet& alarms) {
    for (AlarmState state : alarms.states)
        if (state == AlarmState::ActiveUnacknowledged || state == AlarmState::ClearedUnacknowledged)
            return true;
    return false;
}

AlarmSound SoundOf(const AlarmSet& alarms) {
    if (alarms.silenced) return AlarmSound::None;
    for (AlarmKind kind : kBySeverity) {
        // Acknowledged alarms are passed over: with the limit acknowledged and a warning active
        // and unacknowledged, the sound is Intermittent.
        if (alarms.Of(kind) != AlarmState::ActiveUnacknowledged) continue;
        return kind == AlarmKind::Warning ? AlarmSound::Intermittent : AlarmSound::Continuous;
    }
    return AlarmSound::None;
}

}  // namespace app
