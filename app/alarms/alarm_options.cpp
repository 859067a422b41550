#include "app/alarms/alarm_options.h"

#include "options/decimal_number.h"

namespace app {

options::Parsed<AlarmOptions> ReadAlarmOptions(const options::ScannedOptions& scanned,
                                               const GaugeLimits& limits, bool liveInput) {
    AlarmOptions alarms;
    if (const std::string* text = scanned.Value("--hysteresis")) {
        if (!limits.Any())
            return options::UsageError{"--hysteresis",
                                       "--hysteresis: only goes with a limit or a warning"};
        const auto hysteresis = options::ParseFiniteNumber("--hysteresis", *text);
        if (!hysteresis) return hysteresis.error();
        if (*hysteresis < 0)
            return options::UsageError{"--hysteresis", "--hysteresis: '" + *text + "' is below 0"};
        alarms.hysteresis = *hysteresis;
    }
    alarms.staleIsAlarm = scanned.Has("--stale-alarm");
    if (alarms.staleIsAlarm && !liveInput)
        return options::UsageError{"--stale-alarm", "--stale-alarm: only goes with --input"};
    alarms.sound = !scanned.Has("--no-sound");
    return alarms;
}

std::string AlarmOptionsHelp() {
    return "Alarms (with a threshold, or with --input: a lost reading alarms):\n"
           "  F2 acknowledges every alarm, F3 silences the sound until a new alarm rises\n"
           "  (or press the buttons under the banner). A warning beeps, a limit and a lost\n"
           "  reading sound a continuous tone. Liftview is an indicator, not a safety device.\n"
           "  --hysteresis X  a threshold, once reached, holds until the height has moved\n"
           "                 back past it by X (the gauge's units; default 0)\n"
           "  --stale-alarm   a stale reading alarms as a lost one does\n"
           "  --no-sound      show the alarms, never sound them\n";
}

}  // namespace app
