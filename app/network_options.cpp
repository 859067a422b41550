#include "app/network_options.h"

#include <algorithm>
#include <charconv>

#include "options/decimal_number.h"

namespace app {
namespace {

constexpr std::string_view kMqttOptions[] = {"--json-field", "--json-time", "--availability-topic",
                                             "--password-file", "--cafile"};
constexpr std::string_view kModbusOptions[] = {"--register", "--word-order", "--poll",
                                               "--timeout"};
constexpr std::string_view kCanOpenOptions[] = {"--pdo", "--cob-id", "--byte-offset",
                                                "--heartbeat-timeout"};
constexpr std::string_view kJ1939Options[] = {"--spn-start", "--spn-length"};
// Shared: --format by Modbus and CANopen, --scale and --offset by all three.
constexpr std::string_view kFormatOption[] = {"--format"};
constexpr std::string_view kScaleOptions[] = {"--scale", "--offset"};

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

// A whole number in [low, high], decimal or 0x hex.
options::Parsed<long> ReadWholeOption(const options::ScannedOptions& scanned,
                                      std::string_view name, long fallback, long low, long high,
                                      const std::string& says) {
    const std::string* text = scanned.Value(name);
    if (!text) return fallback;
    std::string_view digits = *text;
    int base = 10;
    if (digits.starts_with("0x") || digits.starts_with("0X")) {
        base = 16;
        digits.remove_prefix(2);
    }
    long value = 0;
    const auto [end, ec] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() ||
        value < low || value > high)
        return Refuse(name, says + ", not '" + *text + "'");
    return value;
}

options::Parsed<NetworkInput> ReadCanOpen(const options::ScannedOptions& scanned,
                                          const CanOpenAddress& address) {
    CanOpenInput canopen;
    canopen.address = address;
    PdoField& field = canopen.field;
    if (scanned.Has("--pdo") && scanned.Has("--cob-id"))
        return Refuse("--cob-id", "names the PDO itself: give --pdo or --cob-id, not both");
    const auto pdo = ReadWholeOption(scanned, "--pdo", 1, 1, 4, "must be a transmit PDO from 1 to 4");
    if (!pdo) return pdo.error();
    field.cobId = TransmitPdoCobId(int(*pdo), address.node);
    const auto cobId = ReadWholeOption(scanned, "--cob-id", field.cobId, 1, 0x7FF,
                                       "must be an 11-bit identifier from 1 to 0x7FF");
    if (!cobId) return cobId.error();
    field.cobId = std::uint32_t(*cobId);
    if (const std::string* format = scanned.Value("--format")) {
        struct Named {
            std::string_view name;
            int size;
            bool isSigned;
        };
        constexpr Named kFormats[] = {{"int8", 1, true},   {"uint8", 1, false},
                                      {"int16", 2, true},  {"uint16", 2, false},
                                      {"int24", 3, true},  {"uint24", 3, false},
                                      {"int32", 4, true},  {"uint32", 4, false}};
        const auto it = std::find_if(std::begin(kFormats), std::end(kFormats),
                                     [&](const Named& f) { return f.name == *format; });
        if (it == std::end(kFormats))
            return Refuse("--format", "a CANopen position is int8, uint8, int16, uint16, "
                                      "int24, uint24, int32 or uint32, not '" + *format + "'");
        field.size = it->size;
        field.isSigned = it->isSigned;
    }
    const auto byteOffset = ReadWholeOption(scanned, "--byte-offset", 0, 0, 7,
                                            "must be a byte of the PDO from 0 to 7");
    if (!byteOffset) return byteOffset.error();
    field.byteOffset = int(*byteOffset);
    if (field.byteOffset + field.size > 8)
        return Refuse("--byte-offset", "a " + std::to_string(field.size * 8) +
                                           "-bit position from byte " +
                                           std::to_string(field.byteOffset) +
                                           " ends past the PDO's 8 bytes");
    const auto scale = ReadNumber(scanned, "--scale", 1);
    if (!scale) return scale.error();
    const auto offset = ReadNumber(scanned, "--offset", 0);
    if (!offset) return offset.error();
    field.scale = *scale;
    field.offset = *offset;
    const auto heartbeat = ReadNumber(scanned, "--heartbeat-timeout", 1.5);
    if (!heartbeat) return heartbeat.error();
    if (*heartbeat != 0 && (*heartbeat < 0.05 || *heartbeat > 600))
        return Refuse("--heartbeat-timeout",
                      "must be 0 (the node sends no heartbeat) or from 0.05 to 600 seconds");
    canopen.heartbeatTimeout = std::chrono::milliseconds(std::int64_t(*heartbeat * 1000 + 0.5));
    return NetworkInput(canopen);
}

options::Parsed<NetworkInput> ReadJ1939(const options::ScannedOptions& scanned,
                                        const J1939Address& address) {
    J1939Input j1939;
    j1939.address = address;
    SpnField& spn = j1939.spn;
    if (const std::string* start = scanned.Value("--spn-start")) {
        const bool good = start->size() == 3 && (*start)[1] == '.' && (*start)[0] >= '1' &&
                          (*start)[0] <= '8' && (*start)[2] >= '1' && (*start)[2] <= '8';
        if (!good)
            return Refuse("--spn-start",
                          "is BYTE.BIT as the parameter's definition gives it, each from 1 to 8 "
                          "(2.1: the second byte's lowest bit), not '" + *start + "'");
        spn.startByte = (*start)[0] - '0';
        spn.startBit = (*start)[2] - '0';
    }
    const auto length =
        ReadWholeOption(scanned, "--spn-length", 16, 1, 32, "must be from 1 to 32 bits");
    if (!length) return length.error();
    spn.length = int(*length);
    if ((spn.startByte - 1) * 8 + (spn.startBit - 1) + spn.length > 64)
        return Refuse("--spn-length", "the parameter ends past the group's 8 bytes");
    const auto scale = ReadNumber(scanned, "--scale", 1);
    if (!scale) return scale.error();
    const auto offset = ReadNumber(scanned, "--offset", 0);
    if (!offset) return offset.error();
    spn.resolution = *scale;
    spn.offset = *offset;
    return NetworkInput(j1939);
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
    const auto canOpenOption = FirstGiven(scanned, kCanOpenOptions);
    const auto j1939Option = FirstGiven(scanned, kJ1939Options);
    const auto formatOption = FirstGiven(scanned, kFormatOption);
    const auto scaleOption = FirstGiven(scanned, kScaleOptions);
    std::optional<SourceAddress> address;
    if (input) {
        const auto read = ReadSourceAddress(*input);
        if (!read) return read.error();
        address = *read;
    }
    const auto* mqtt = address ? std::get_if<MqttAddress>(&*address) : nullptr;
    const auto* sparkplug = address ? std::get_if<SparkplugAddress>(&*address) : nullptr;
    const auto* modbus = address ? std::get_if<ModbusAddress>(&*address) : nullptr;
    // The broker's options go with Sparkplug B too; the payload's do not.
    const bool brokerOption = mqttOption && (*mqttOption == "--password-file" ||
                                             *mqttOption == "--cafile");
    if (mqttOption && !mqtt && !(sparkplug && brokerOption)) {
        if (sparkplug && !brokerOption)
            return Refuse(*mqttOption, "does not go with a Sparkplug B --input: its payload "
                                       "says what each metric is and whether it is alive");
        return Refuse(*mqttOption, "only goes with an mqtt:// or mqtts:// --input");
    }
    const auto* canopen = address ? std::get_if<CanOpenAddress>(&*address) : nullptr;
    const auto* j1939 = address ? std::get_if<J1939Address>(&*address) : nullptr;
    if (modbusOption && !modbus)
        return Refuse(*modbusOption, "only goes with a modbus-tcp:// or modbus-rtu:// --input");
    if (canOpenOption && !canopen)
        return Refuse(*canOpenOption, "only goes with a canopen:// --input");
    if (j1939Option && !j1939) return Refuse(*j1939Option, "only goes with a j1939:// --input");
    if (formatOption && !modbus && !canopen)
        return Refuse(*formatOption, "only goes with a modbus-tcp://, modbus-rtu:// or "
                                     "canopen:// --input");
    if (scaleOption && !modbus && !canopen && !j1939)
        return Refuse(*scaleOption, "only goes with a Modbus, CANopen or J1939 --input");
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
    if (sparkplug) {
        // The broker's part is read as an MQTT address's is (password file, CA file).
        for (std::string_view name : kMqttOptions)
            if (name != "--password-file" && name != "--cafile" && scanned.Has(name))
                return Refuse(name, "does not go with a Sparkplug B --input: its payload "
                                    "says what each metric is and whether it is alive");
        const auto read = ReadMqtt(scanned, sparkplug->broker);
        if (!read) return read.error();
        SparkplugInput input;
        input.mqtt = std::get<MqttInput>(*read);
        input.group = sparkplug->group;
        input.node = sparkplug->node;
        input.device = sparkplug->device;
        input.metric = sparkplug->metric;
        return std::optional<NetworkInput>(input);
    }
    if (canopen) {
        const auto read = ReadCanOpen(scanned, *canopen);
        if (!read) return read.error();
        return std::optional(*read);
    }
    if (j1939) {
        const auto read = ReadJ1939(scanned, *j1939);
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
           "  modbus-rtu://DEVICE/UNIT/ADDRESS[?baud=B&parity=P&data=D&stop=S]  a Modbus RTU\n"
           "                 register on the serial line DEVICE (an absolute path such as\n"
           "                 /dev/ttyUSB0; UNIT 1 to 247), read every --poll seconds; the line\n"
           "                 runs at 19200 baud, even parity, 8 data bits, 1 stop bit unless\n"
           "                 given (parity none, even or odd; data 7 or 8; stop 1 or 2). An\n"
           "                 unplugged device is lost (串口不可用) and opened again when it returns\n"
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
           "  --timeout SECONDS  how long a Modbus request may go unanswered (default 1)\n"
           "  canopen://[PLUGIN:]INTERFACE/NODE  the position of a CANopen (DS-406) encoder,\n"
           "                 node 1 to 127, from its transmit PDO on a CAN interface through\n"
           "                 Qt's CAN plugin PLUGIN (default socketcan: canopen://can0/5)\n"
           "  --pdo N        the transmit PDO, 1 to 4 (default 1: COB-ID 0x180 + node)\n"
           "  --cob-id ID    or the PDO's own identifier (decimal or 0x hex)\n"
           "  --byte-offset N  where the position starts in the PDO (default 0)\n"
           "  --format int8|uint8|int16|uint16|int24|uint24|int32|uint32  CANopen: the\n"
           "                 position's size and sign, little-endian (default uint32)\n"
           "  --heartbeat-timeout SECONDS  lost (心跳中断) when the node's heartbeat (0x700 +\n"
           "                 node) stops for this long (default 1.5, for a node beating at\n"
           "                 least once a second; 0: the node sends none). An emergency\n"
           "                 (0x80 + node) loses it (紧急报文 0xCODE) until the node resets\n"
           "                 its errors or boots; a stopped node is 节点已停止\n"
           "  j1939://[PLUGIN:]INTERFACE/PGN/SOURCE  a J1939 parameter of the group PGN\n"
           "                 (decimal or 0x hex) from the sender SOURCE (0 to 253); silence\n"
           "                 turns it stale (--stale-after), a value marked as an error is\n"
           "                 lost (信号错误), one marked not available is reported\n"
           "  spb://[USER@]HOST[:PORT]/GROUP/EDGE_NODE/DEVICE/METRIC  a Sparkplug B metric\n"
           "                 (by its name; METRIC may hold slashes) of a device of an edge node,\n"
           "                 over MQTT (spbs:// over TLS, port 8883; --password-file and\n"
           "                 --cafile as for mqtt://): its value from the device's birth\n"
           "                 (DBIRTH) and data (DDATA, by name or the alias of its birth),\n"
           "                 dated by its timestamp; lost on the device's or node's death\n"
           "                 (设备离线, 节点离线) and when the node's messages go missing\n"
           "                 (seq; 序号中断) until it is born again; an NDEATH whose bdSeq is\n"
           "                 not its birth's is an earlier session's, ignored\n"
           "  --spn-start BYTE.BIT  where the parameter starts, as its definition writes it\n"
           "                 (default 1.1: the first byte's lowest bit)\n"
           "  --spn-length BITS  the parameter's length, 1 to 32 (default 16); the value is\n"
           "                 raw x --scale (its resolution) + --offset, little-endian\n";
}

}  // namespace app
