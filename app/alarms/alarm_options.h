// The command-line options of the alarms:
//   --hysteresis X   how far the height must move back before a threshold lets go
//   --stale-alarm    a stale reading raises the sensor alarm, as a lost one does
//   --no-sound       the alarms are shown, never sounded
//   --alarm-topic TOPIC [--alarm-broker mqtt[s]://[USER@]HOST[:PORT]] [--alarm-remote]
//                    the alarm state out to an MQTT broker, commands back from TOPIC/set
//   --on-alarm COMMAND   a command run on each change (no shell)
#pragma once

#include <QStringList>
#include <optional>
#include <string>

#include "app/alarms/alarm_topic.h"
#include "gauge/model/reading.h"
#include "options/option_scanner.h"
#include "options/usage_error.h"

namespace app {

inline constexpr options::OptionSpec kAlarmOptionSpecs[] = {
    {"--hysteresis", true},  {"--stale-alarm", false}, {"--no-sound", false},
    {"--alarm-topic", true}, {"--alarm-broker", true}, {"--alarm-remote", false},
    {"--on-alarm", true}};

struct AlarmOptions {
    double hysteresis = 0;
    bool staleIsAlarm = false;
    bool sound = true;
    std::optional<AlarmTopicSettings> topic;
    QStringList onAlarm;  // a program and its arguments; empty: none
};

// The alarm options `scanned` holds. A hysteresis is a finite number, not negative, and only
// goes with a threshold; --stale-alarm only with live input. The alarm topic is published on
// `mqttInput`'s broker (with its user, password and TLS) unless --alarm-broker names another;
// it holds no wildcard.
options::Parsed<AlarmOptions> ReadAlarmOptions(const options::ScannedOptions& scanned,
                                               const GaugeLimits& limits, bool liveInput,
                                               const MqttInput* mqttInput);

// The usage lines of these options, for --help.
std::string AlarmOptionsHelp();

}  // namespace app
