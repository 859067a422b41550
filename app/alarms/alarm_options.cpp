/*
 * Turns the scanned command line into AlarmOptions, or into the first usage error met.
 * ReadAlarmOptions checks the options one after another and leaves the topic and its broker to
 * ReadAlarmTopic. Besides the form of a value, both check that an option makes sense beside the
 * others: thresholds, live input and an MQTT input decide what is accepted. AlarmOptionsHelp holds
 * the matching usage text.
 */
#include "app/alarms/alarm_options.h"

#include <QProcess>

#include "app/live_input/source_address.h"
#include "options/decimal_number.h"

namespace app {

namespace {

// Has three outcomes: a usage error, an empty optional when no alarm topic is asked for, or
// complete settings. `mqttInput` may be null, which means the input offers no broker to share.
options::Parsed<std::optional<AlarmTopicSettings>> ReadAlarmTopic(
    const options::ScannedOptions& scanned, const MqttInput* mqttInput) {
    const std::string* topic = scanned.Value("--alarm-topic");
    const std::string* broker = scanned.Value("--alarm-broker");
    if (!topic) {
        // Without a topic these two would have no effect, so they are refused rather than ignored.
        for (const char* option : {"--alarm-broker", "--alarm-remote"})
            if (scanned.Has(option))
                return options::UsageError{option,
                                           std::string(option) + ": only goes with --alarm-topic"};
        return std::optional<AlarmTopicSettings>();
    }
    // In MQTT + and # are wildcards for subscribing; a message cannot be published on a topic that
    // holds them.
    if (topic->empty() || topic->find_first_of("+#") != std::string::npos)
        return options::UsageError{"--alarm-topic",
                                   "--alarm-topic: '" + *topic + "' is not a topic to publish on"};
    AlarmTopicSettings settings;
    settings.remote = scanned.Has("--alarm-remote");
    if (broker) {
        // The broker's address with the topic after it reads as any MQTT address does.
        std::string address = *broker;
        while (!address.empty() && address.back() == '/') address.pop_back();
        const auto read = ReadSourceAddress(address + "/" + *topic);
        // The address may be unreadable or of another kind of source; both end as a null pointer
        // here. Otherwise it points into `read`, so the address is copied into the settings below.
        const MqttAddress* mqtt = read ? std::get_if<MqttAddress>(&*read) : nullptr;
        if (!mqtt)
            return options::UsageError{"--alarm-broker", "--alarm-broker: '" + *broker +
                                                             "' is not mqtt://HOST[:PORT] or "
                                                             "mqtts://HOST[:PORT]"};
        settings.broker.address = *mqtt;
        if (mqttInput) {
            settings.broker.passwordFile = mqttInput->passwordFile;
            settings.broker.caFile = mqttInput->caFile;
        }
    } else if (mqttInput) {
        // Takes over the input's whole connection, then replaces the topic; otherwise the alarms
        // would go out on the topic the heights come from.
        settings.broker = *mqttInput;
        settings.broker.address.topic = *topic;
    } else {
        return options::UsageError{"--alarm-topic",
                                   "--alarm-topic: needs an MQTT --input or --alarm-broker"};
    }
    return std::optional<AlarmTopicSettings>(settings);
}

}  // namespace

// The checks run in a fixed order and the first failure is returned, so a command line with
// several mistakes reports one at a time. An option that is not given keeps its default from
// AlarmOptions.
options::Parsed<AlarmOptions> ReadAlarmOptions(const options::ScannedOptions& scanned,
                                               const GaugeLimits& limits, bool liveInput,
                                               const MqttInput* mqttInput) {
    AlarmOptions alarms;
    if (const std::string* text = scanned.Value("--hysteresis")) {
        if (!limits.Any())
            return options::UsageError{"--hysteresis",
                                       "--hysteresis: only goes with a limit or a warning"};
        const auto hysteresis = options::ParseFiniteNumber("--hysteresis", *text);
        if (!hysteresis) return hysteresis.error();
        // 0 is accepted and equals the default; -0.5 is refused.
        if (*hysteresis < 0)
            return options::UsageError{"--hysteresis", "--hysteresis: '" + *text + "' is below 0"};
        alarms.hysteresis = *hysteresis;
    }
    alarms.staleIsAlarm = scanned.Has("--stale-alarm");
    if (alarms.staleIsAlarm && !liveInput)
        return options::UsageError{"--stale-alarm", "--stale-alarm: only goes with --input"};
    alarms.sound = !scanned.Has("--no-sound");
    const auto topic = ReadAlarmTopic(scanned, mqttInput);
    if (!topic) return topic.error();
    alarms.topic = *topic;
    if (const std::string* command = scanned.Value("--on-alarm")) {
        alarms.onAlarm = QProcess::splitCommand(QString::fromStdString(*command));
        // A command of nothing but blanks splits into an empty list, which elsewhere means that no
        // command was given; it has to be refused here.
        if (alarms.onAlarm.isEmpty())
            return options::UsageError{"--on-alarm", "--on-alarm: needs a command"};
    }
    // Warning and limit need a threshold and the sensor alarm needs live input, so with neither an
    // output would have nothing to tell. This comes after both outputs have been read; if both
    // were given, the error names --alarm-topic.
    if ((alarms.topic || !alarms.onAlarm.isEmpty()) && !limits.Any() && !liveInput)
        return options::UsageError{alarms.topic ? "--alarm-topic" : "--on-alarm",
                                   std::string(alarms.topic ? "--alarm-topic" : "--on-alarm") +
                                       ": no alarm can rise without a threshold or --input"};
    return alarms;
}

// The text is written by hand: the defaults and conditions it states have to be kept in step with
// the checks above and with AlarmOptions.
std::string AlarmOptionsHelp() {
    return "Alarms (with a threshold, or with --input: a lost reading alarms):\n"
           "  F2 acknowledges every alarm, F3 silences the sound until a new alarm rises\n"
           "  (or press the buttons under the banner). A warning beeps, a limit and a lost\n"
           "  reading sound a continuous tone. Liftview is an indicator, not a safety device.\n"
           "  --hysteresis X a threshold, once reached, holds until the height has moved\n"
           "                 back past it by X (the gauge's units; default 0)\n"
           "  --stale-alarm  a stale reading alarms as a lost one does\n"
           "  --no-sound     show the alarms, never sound them\n"
           "  --alarm-topic TOPIC\n"
           "                 publish the alarm state, retained, as JSON on TOPIC of the\n"
           "                 input's MQTT broker, or of --alarm-broker mqtt[s]://HOST[:PORT]\n"
           "  --alarm-remote take acknowledge and silence from TOPIC/set\n"
           "  --on-alarm COMMAND\n"
           "                 run COMMAND on each change, without a shell (words split at\n"
           "                 blanks, \"double quotes\" keep one together), the alarm's\n"
           "                 fields in LIFTVIEW_ALARM_... variables\n";
}

}  // namespace app
