#include "app/network_options.h"

#include <algorithm>

#include "options/decimal_number.h"

namespace app {
namespace {

constexpr std::string_view kMqttOptions[] = {"--json-field", "--json-time", "--availability-topic",
                                             "--password-file", "--cafile"};
constexpr std::string_view kModbusOptions[] = {"--register", "--format", "--word-order",
                                               "--scale",    "--offset", "--poll",
                                               "--timeout"};

using options::Refuse;

// The first of `names` given, if any.
std::optional<std::string_view> FirstGiven(const options::ScannedOptions& scanned,
                                           std::span<const std::string_view> names) {
    const auto it = std::find_if(names.begin(), names.end(),
                                 [&](std::string_view name) { return scanned.Has(name); });
    return it == names.end() ? std::nullopt : std::optional(*it);
}

std::optional<std::string> NonEmpty(const options::ScannedOptions& scanned,
                                     std::string_view name) {
    const std::string* value = scanned.Value(name);
    return value ? std::optional(*value) : std::nullopt;
}

options::Parsed<NetworkInput> ReadMqtt(const options::ScannedOptions& scanned,
                                       const MqttAddress& address) {
    MqttInput mqtt;
    mqtt.address = address;
    mqtt.jsonField = NonEmpty(scanned, "--json-field");
    if (mqtt.jsonField) {
        const std::string& path = *mqtt.jsonField;
        if (path.empty() || path.front() == '.' || path.back() == '.' ||
            path.find("..") != std::string::npos)
            return Refuse("--json-field", "needs keys joined by dots, as in hook.height");
    }
    mqtt.jsonTime = NonEmpty(scanned, "--json-time");
    if (mqtt.jsonTime) {
        const std::string& path = *mqtt.jsonTime;
        if (!mqtt.jsonField)
            return Refuse("--json-time", "only goes with --json-field (the payload is JSON)");
        if (path.empty() || path.front() == '.' || path.back() == '.' ||
            path.find("..") != std::string::npos)
            return Refuse("--json-time", "needs keys joined by dots, as in hook.time");
    }
    mqtt.availabilityTopic = NonEmpty(scanned, "--availability-topic");
    if (mqtt.availabilityTopic && (mqtt.availabilityTopic->empty() ||
                                   mqtt.availabilityTopic->find_first_of("+#") != std::string::npos))
        return Refuse("--availability-topic", "needs one topic, without the wildcards + and #");
    mqtt.passwordFile = NonEmpty(scanned, "--password-file");
    if (mqtt.passwordFile && address.user.empty())
        return Refuse("--password-file", "needs a user name in the address (mqtt://USER@HOST/TOPIC)");
    mqtt.caFile = NonEmpty(scanned, "--cafile");
    if (mqtt.caFile && !address.tls)
        return Refuse("--cafile", "only goes with an mqtts:// address");
    return NetworkInput(mqtt);
}

options::Parsed<double> ReadNumber(const options::ScannedOptions& scanned, std::string_view name,
                                   double fallback) {
    const std::string* text = scanned.Value(name);
    if (!text) return fallback;
    return options::ParseFiniteNumber(name, *text);
}

options::Parsed<NetworkInput> ReadModbus(const options::ScannedOptions& scanned,
                                         const ModbusAddress& address) {
    ModbusInput modbus;
    modbus.address = address;
    if (const std::string* kind = scanned.Value("--register")) {
        if (*kind == "holding")
            modbus.kind = RegisterKind::Holding;
        else if (*kind == "input")
            modbus.kind = RegisterKind::Input;
        else
            return Refuse("--register", "must be holding or input, not '" + *kind + "'");
    }
    if (const std::string* format = scanned.Value("--format")) {
        const auto named = RegisterFormatNamed(*format);
        if (!named)
            return Refuse("--format", "must be int16, uint16, int32, uint32 or float32, not '" +
                                          *format + "'");
        modbus.scaling.format = *named;
    }
    if (const std::string* order = scanned.Value("--word-order")) {
        if (*order == "big")
            modbus.scaling.order = WordOrder::Big;
        else if (*order == "little")
            modbus.scaling.order = WordOrder::Little;
        else
            return Refuse("--word-order", "must be big or little, not '" + *order + "'");
        if (RegisterCount(modbus.scaling.format) == 1)
            return Refuse("--word-order", "only goes with a 32-bit --format");
    }
    const auto scale = ReadNumber(scanned, "--scale", 1);
    if (!scale) return scale.error();
    const auto offset = ReadNumber(scanned, "--offset", 0);
    if (!offset) return offset.error();
    const auto poll = ReadNumber(scanned, "--poll", 0.2);
    if (!poll) return poll.error();
    if (*poll < 0.01 || *poll > 3600)
        return Refuse("--poll", "must be from 0.01 to 3600 seconds");
    const auto timeout = ReadNumber(scanned, "--timeout", 1);
    if (!timeout) return timeout.error();
    if (*timeout < 0.01 || *timeout > 600)
        return Refuse("--timeout", "must be from 0.01 to 600 seconds");
    modbus.timeout = std::chrono::milliseconds(std::int64_t(*timeout * 1000 + 0.5));
    modbus.scaling.scale = *scale;
    modbus.scaling.offset = *offset;
    modbus.poll = std::chrono::milliseconds(std::int64_t(*poll * 1000 + 0.5));
    return NetworkInput(modbus);
}

}  // namespace

options::Parsed<std::optional<NetworkInput>> ReadNetworkOptions(
    const options::ScannedOptions& scanned, const std::optional<std::string>& input) {
    if (scanned.Has("--password"))
        return Refuse("--password",
                      "a password on the command line is visible to every user of the machine; "
                      "use --password-file FILE or the environment variable "
                      "LIFTVIEW_MQTT_PASSWORD");
    const auto mqttOption = FirstGiven(scanned, kMqttOptions);
    const auto modbusOption = FirstGiven(scanned, kModbusOptions);
    std::optional<SourceAddress> address;
    if (input) {
        const auto read = ReadSourceAddress(*input);
        if (!read) return read.error();
        address = *read;
    }
    const auto* mqtt = address ? std::get_if<MqttAddress>(&*address) : nullptr;
    const auto* modbus = address ? std::get_if<ModbusAddress>(&*address) : nullptr;
    if (mqttOption && !mqtt)
        return Refuse(*mqttOption, "only goes with an mqtt:// or mqtts:// --input");
    if (modbusOption && !modbus)
        return Refuse(*modbusOption, "only goes with a modbus-tcp:// --input");
    if (mqtt) {
        const auto read = ReadMqtt(scanned, *mqtt);
        if (!read) return read.error();
        return std::optional(*read);
    }
    if (modbus) {
        const auto read = ReadModbus(scanned, *modbus);
        if (!read) return read.error();
        return std::optional(*read);
    }
    return std::optional<NetworkInput>();
}

std::string NetworkOptionsHelp() {
    return "Heights from the network (--input ADDRESS):\n"
           "  mqtt://[USER@]HOST[:PORT]/TOPIC   an MQTT topic (port 1883), subscribed with QoS 0;\n"
           "                 one topic, no wildcards; %XX in it is decoded (%20: a blank)\n"
           "  mqtts://[USER@]HOST[:PORT]/TOPIC  the same over TLS (port 8883), the broker's\n"
           "                 certificate verified against the system's store or --cafile\n"
           "  modbus-tcp://HOST[:PORT]/UNIT/ADDRESS  a Modbus TCP register (port 502; ADDRESS\n"
           "                 zero-based), read every --poll seconds\n"
           "  --json-field PATH   the payload is a JSON object; the height is at PATH (keys\n"
           "                 joined by dots); without it the payload is a decimal number\n"
           "  --json-time PATH  with --json-field: when the height was measured, at PATH\n"
           "                 (seconds since 1970, or ISO 8601 such as 2026-05-04T10:00:00Z);\n"
           "                 its age counts from then. Without it a retained message is of\n"
           "                 unknown age: shown stale until a fresh height comes\n"
           "  --availability-topic TOPIC  online/offline from the publisher: offline loses the\n"
           "                 reading until online comes\n"
           "  --password-file FILE  the MQTT password, from the first line of FILE; or else\n"
           "                 from the environment variable LIFTVIEW_MQTT_PASSWORD (never on the\n"
           "                 command line)\n"
           "  --cafile FILE  mqtts: the CA certificates (PEM) to verify the broker against\n"
           "  --register holding|input  the Modbus register table (default holding)\n"
           "  --format int16|uint16|int32|uint32|float32  the register's format (default int16)\n"
           "  --word-order big|little  32-bit formats: which register holds the high word\n"
           "                 (default big: the first)\n"
           "  --scale K      height = raw value x K + C (default 1)\n"
           "  --offset C     (default 0)\n"
           "  --poll SECONDS the time between two Modbus reads (default 0.2)\n"
           "  --timeout SECONDS  how long a Modbus request may go unanswered (default 1)\n";
}

}  // namespace app
