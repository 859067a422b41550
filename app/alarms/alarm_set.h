// The alarms that stand and what the operator has done about them. Three alarms, each in one
// of four states; the rules are plain functions on values:
//   - a condition that begins raises its alarm, active and unacknowledged (also when it was
//     cleared but not yet acknowledged: it is back);
//   - a condition that ends leaves an unacknowledged alarm latched (cleared, unacknowledged)
//     and lets an acknowledged one go;
//   - Acknowledge takes every active alarm to acknowledged and lets every cleared one go; it
//     never clears an alarm whose condition still holds;
//   - Silence stops the sound until an alarm rises again (a new one, a latched one back, or a
//     warning that turns into a limit: the limit alarm rises).
#pragma once

#include <array>
#include <cstddef>
#include <optional>

namespace app {

// In rising order of severity: the highest standing alarm is the one the banner names.
enum class AlarmKind { Warning, Sensor, Limit };
inline constexpr std::size_t kAlarmKinds = 3;

enum class AlarmState {
    Gone,
    ActiveUnacknowledged,
    ActiveAcknowledged,
    ClearedUnacknowledged,  // the condition has passed; stays until acknowledged
};

// Which conditions hold now.
struct AlarmConditions {
    bool warning = false;
    bool sensor = false;
    bool limit = false;
    bool operator==(const AlarmConditions&) const = default;
};

// What the program sounds: nothing, the warning's intermittent beep or the continuous tone
// of a limit (a lost sensor sounds as a limit does: the hook's height is unknown).
enum class AlarmSound { None, Intermittent, Continuous };

struct AlarmSet {
    std::array<AlarmState, kAlarmKinds> states{};  // by AlarmKind
    bool silenced = false;

    AlarmState Of(AlarmKind kind) const { return states[std::size_t(kind)]; }
    bool operator==(const AlarmSet&) const = default;
};

// The alarms after the conditions have become `now`.
AlarmSet FollowConditions(const AlarmSet& alarms, const AlarmConditions& now);
AlarmSet Acknowledge(const AlarmSet& alarms);
AlarmSet Silence(const AlarmSet& alarms);

// The most severe alarm that is not gone; nothing when none stands.
std::optional<AlarmKind> HighestAlarm(const AlarmSet& alarms);
// The alarm the banner names: the most severe that waits for acknowledgement, else the most
// severe standing. A sensor lost while a limit stands acknowledged is news; the limit is not.
std::optional<AlarmKind> ShownAlarm(const AlarmSet& alarms);
// Whether any standing alarm waits for acknowledgement (what makes the banner flash).
bool AnyUnacknowledged(const AlarmSet& alarms);
// The sound of the most severe active unacknowledged alarm, unless silenced. Acknowledged
// and cleared alarms are seen, not heard.
AlarmSound SoundOf(const AlarmSet& alarms);

}  // namespace app
