#include "app/alarms/alarm_tracker.h"

namespace app {

AlarmTracker Track(const AlarmRules& rules, const AlarmTracker& before, const AlarmReading& now) {
    AlarmTracker next = before;
    next.holds = now.height
                     ? HoldThresholds(rules.limits, rules.hysteresis, before.holds, *now.height)
                     : ThresholdHolds{};
    AlarmConditions conditions;
    conditions.warning = next.holds.AnyWarning();
    conditions.limit = next.holds.AnyLimit();
    conditions.sensor =
        now.state == ReadingState::Lost || (rules.staleIsAlarm && now.state == ReadingState::Stale);
    next.alarms = FollowConditions(before.alarms, conditions);
    return next;
}

bool AlarmsCanRise(const GaugeLimits& limits, bool liveInput) {
    return liveInput || limits.Any();
}

}  // namespace app
