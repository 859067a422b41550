// The rules of network sources as plain functions: addresses, payloads, register formats,
// the reconnect delay, and the options that go with each kind of source.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/live_input/mqtt_payload.h"
#include "app/live_input/reading_feed.h"
#include "app/live_input/reconnect_delay.h"
#include "app/live_input/register_value.h"
#include "app/live_input/seconds_text.h"
#include "app/live_input/source_address.h"
#include "app/mqtt_password.h"
#include "app/program_options.h"

namespace {

using namespace std::chrono_literals;

TEST(SourceAddress, MqttAndModbusAddressesAreReadWithTheirDefaults) {
    const auto plain = app::ReadSourceAddress("mqtt://broker.site/crane/7/hook");
    ASSERT_TRUE(plain) << plain.error().message;
    const auto& mqtt = std::get<app::MqttAddress>(*plain);
    EXPECT_FALSE(mqtt.tls);
    EXPECT_EQ(mqtt.user, "");
    EXPECT_EQ(mqtt.host, "broker.site");
    EXPECT_EQ(mqtt.port, 1883);
    EXPECT_EQ(mqtt.topic, "crane/7/hook");

    const auto tls = app::ReadSourceAddress("mqtts://office@[::1]:9883/site/7/hook");
    ASSERT_TRUE(tls) << tls.error().message;
    const auto& secure = std::get<app::MqttAddress>(*tls);
    EXPECT_TRUE(secure.tls);
    EXPECT_EQ(secure.user, "office");
    EXPECT_EQ(secure.host, "::1");
    EXPECT_EQ(secure.port, 9883);
    EXPECT_EQ(secure.topic, "site/7/hook");
    // Messages name the whole address, the user too.
    EXPECT_EQ(app::DescribeAddress(*tls), "mqtts://office@[::1]:9883/site/7/hook");
    EXPECT_EQ(std::get<app::MqttAddress>(*app::ReadSourceAddress("mqtts://h/t")).port, 8883);

    const auto encoder = app::ReadSourceAddress("modbus-tcp://10.0.0.7/1/100");
    ASSERT_TRUE(encoder) << encoder.error().message;
    const auto& modbus = std::get<app::ModbusAddress>(*encoder);
    EXPECT_EQ(modbus.host, "10.0.0.7");
    EXPECT_EQ(modbus.port, 502);
    EXPECT_EQ(modbus.unit, 1);
    EXPECT_EQ(modbus.address, 100);
    EXPECT_EQ(app::DescribeAddress(*encoder), "modbus-tcp://10.0.0.7:502/1/100");

    const auto serial = app::ReadSourceAddress("modbus-rtu:///dev/ttyUSB0/1/100");
    ASSERT_TRUE(serial) << serial.error().message;
    const auto& rtu = std::get<app::ModbusAddress>(*serial);
    ASSERT_TRUE(rtu.serial);
    EXPECT_EQ(rtu.serial->device, "/dev/ttyUSB0");
    EXPECT_EQ(rtu.serial->baud, 19200);
    EXPECT_EQ(rtu.serial->parity, app::Parity::Even);
    EXPECT_EQ(rtu.serial->dataBits, 8);
    EXPECT_EQ(rtu.serial->stopBits, 1);
    EXPECT_EQ(rtu.unit, 1);
    EXPECT_EQ(rtu.address, 100);
    EXPECT_EQ(app::DescribeAddress(*serial),
              "modbus-rtu:///dev/ttyUSB0/1/100?baud=19200&parity=even&data=8&stop=1");
    const auto settings = app::ReadSourceAddress(
        "modbus-rtu:///dev/serial/by-id/usb-FTDI-if00/247/0?stop=2&parity=None&baud=9600&data=7");
    ASSERT_TRUE(settings) << settings.error().message;
    const auto& line = *std::get<app::ModbusAddress>(*settings).serial;
    EXPECT_EQ(line.device, "/dev/serial/by-id/usb-FTDI-if00");
    EXPECT_EQ(line.baud, 9600);
    EXPECT_EQ(line.parity, app::Parity::None);
    EXPECT_EQ(line.dataBits, 7);
    EXPECT_EQ(line.stopBits, 2);
    EXPECT_EQ(std::get<app::ModbusAddress>(*settings).unit, 247);
    EXPECT_FALSE(std::get<app::ModbusAddress>(*encoder).serial);

    const auto node = app::ReadSourceAddress("canopen://can0/5");
    ASSERT_TRUE(node) << node.error().message;
    EXPECT_EQ(std::get<app::CanOpenAddress>(*node).bus.plugin, "socketcan");
    EXPECT_EQ(std::get<app::CanOpenAddress>(*node).bus.interface, "can0");
    EXPECT_EQ(std::get<app::CanOpenAddress>(*node).node, 5);
    EXPECT_EQ(app::DescribeAddress(*node), "canopen://socketcan:can0/5");
    // A plugin's own interface names may hold slashes and colons.
    const auto virtualNode = app::ReadSourceAddress("canopen://virtualcan:tcp://127.0.0.1:4000/can1/127");
    ASSERT_TRUE(virtualNode) << virtualNode.error().message;
    EXPECT_EQ(std::get<app::CanOpenAddress>(*virtualNode).bus.plugin, "virtualcan");
    EXPECT_EQ(std::get<app::CanOpenAddress>(*virtualNode).bus.interface, "tcp://127.0.0.1:4000/can1");
    EXPECT_EQ(std::get<app::CanOpenAddress>(*virtualNode).node, 127);
    const auto group = app::ReadSourceAddress("j1939://peakcan:usb0/0xFEF1/0x21");
    ASSERT_TRUE(group) << group.error().message;
    EXPECT_EQ(std::get<app::J1939Address>(*group).bus.plugin, "peakcan");
    EXPECT_EQ(std::get<app::J1939Address>(*group).pgn, 65265u);
    EXPECT_EQ(std::get<app::J1939Address>(*group).source, 33);
    EXPECT_EQ(app::DescribeAddress(*group), "j1939://peakcan:usb0/65265/33");

    // Paths stay paths, even with a colon in them.
    for (const char* path : {"-", "/tmp/hook", "./a://b", "heights.txt"})
        EXPECT_EQ(std::get<app::PathAddress>(*app::ReadSourceAddress(path)).path, path);
}

TEST(SourceAddress, MalformedAddressesAreUsageErrorsThatSayWhy) {
    struct Case {
        const char* input;
        const char* says;
    };
    const Case cases[] = {
        {"mqtt://user:secret@host/t", "password"},
        {"mqtt://host", "topic"},
        {"mqtt://host/", "topic"},
        {"mqtt:///t", "host"},
        {"mqtt://host:0/t", "port"},
        {"mqtt://host:65536/t", "port"},
        {"mqtt://host:x/t", "port"},
        {"mqtt://@host/t", "user"},
        {"mqtt://[::1/t", "]"},
        {"modbus-tcp://host/1", "UNIT/ADDRESS"},
        {"modbus-tcp://host/256/0", "UNIT/ADDRESS"},
        {"modbus-tcp://host/1/65536", "UNIT/ADDRESS"},
        {"modbus-tcp://host/1/-1", "UNIT/ADDRESS"},
        {"modbus-tcp://u@host/1/2", "user"},
        {"http://host/x", "unknown kind"},
        // One source per gauge: a wildcard would mix the heights of several hooks.
        {"mqtt://host/site/+/hook", "wildcard"},
        {"mqtt://host/site/#", "wildcard"},
        {"mqtt://host/%2B/hook", "wildcard"},
        // Filters no broker takes.
        {"mqtt://host/a+/b", "not a valid topic filter"},
        {"mqtt://host/a/#/b", "not a valid topic filter"},
        {"mqtt://host/a%00b", "NUL"},
        {"mqtt://host/a%ffb", "UTF-8"},
        {"mqtt://host/a%2", "two hex digits"},
        {"mqtt://host/100%", "two hex digits"},
        {"mqtt://host/a%zzb", "two hex digits"},
        // Near misses are addresses written wrong, never file names.
        {"mqtt:/host/x", "mqtt://[USER@]HOST[:PORT]/TOPIC"},
        {"MQTT:host/x", "mqtt://[USER@]HOST[:PORT]/TOPIC"},
        {"mqtts:/host/x", "mqtts://[USER@]HOST[:PORT]/TOPIC"},
        {"modbus-tcp:/h/1/2", "modbus-tcp://HOST[:PORT]/UNIT/ADDRESS"},
        {"modbus://h/1/2", "modbus-tcp://HOST[:PORT]/UNIT/ADDRESS"},
        {"modbus-rtu:/dev/ttyUSB0/1/2", "modbus-rtu://DEVICE/UNIT/ADDRESS"},
        {"modbus-rtu:///dev/ttyUSB0/1", "UNIT/ADDRESS"},
        {"modbus-rtu:///dev/ttyUSB0/1/65536", "UNIT/ADDRESS"},
        {"modbus-rtu://ttyUSB0/1/2", "absolute path"},
        {"modbus-rtu:///1/2", "absolute path"},
        {"modbus-rtu:///dev/ttyUSB0/0/2", "broadcast"},
        {"modbus-rtu:///dev/ttyUSB0/1/2?baud=fast", "baud"},
        {"modbus-rtu:///dev/ttyUSB0/1/2?parity=mark", "parity"},
        {"modbus-rtu:///dev/ttyUSB0/1/2?data=9", "data"},
        {"modbus-rtu:///dev/ttyUSB0/1/2?stop=3", "stop"},
        {"modbus-rtu:///dev/ttyUSB0/1/2?speed=9600", "unknown setting"},
        {"modbus-rtu:///dev/ttyUSB0/1/2?baud=9600&baud=4800", "twice"},
        {"canopen://can0", "/NODE"},
        {"canopen://can0/0", "/NODE"},
        {"canopen://can0/128", "/NODE"},
        {"canopen:///5", "CAN interface"},
        {"canopen://socketcan:/5", "CAN interface"},
        {"canopen:/can0/5", "canopen://[PLUGIN:]INTERFACE/NODE"},
        {"j1939://can0/65265", "/PGN/SOURCE"},
        {"j1939://can0/0x40000/0", "/PGN/SOURCE"},
        {"j1939://can0/65265/254", "/PGN/SOURCE"},
        {"j1939://can0/-1/0", "/PGN/SOURCE"},
        {"j1939:can0/65265/0", "j1939://[PLUGIN:]INTERFACE/PGN/SOURCE"},
    };
    for (const Case& c : cases) {
        const auto read = app::ReadSourceAddress(c.input);
        ASSERT_FALSE(read) << c.input;
        EXPECT_EQ(read.error().option, "--input") << c.input;
        EXPECT_NE(read.error().message.find(c.says), std::string::npos)
            << c.input << ": " << read.error().message;
    }
}

TEST(SourceAddress, SchemesAreCaseInsensitiveAndTopicsPercentDecoded) {
    const auto upper = app::ReadSourceAddress("MQTT://Broker.Site/crane/7/hook");
    ASSERT_TRUE(upper) << upper.error().message;
    EXPECT_EQ(std::get<app::MqttAddress>(*upper).host, "Broker.Site");
    EXPECT_FALSE(std::get<app::MqttAddress>(*upper).tls);
    EXPECT_TRUE(std::get<app::MqttAddress>(*app::ReadSourceAddress("MqttS://h/t")).tls);
    EXPECT_EQ(std::get<app::ModbusAddress>(*app::ReadSourceAddress("Modbus-TCP://h/1/2")).unit, 1);

    const auto decoded = app::ReadSourceAddress("mqtt://h/site%20north/crane%2f7/%E5%90%8A%25");
    ASSERT_TRUE(decoded) << decoded.error().message;
    EXPECT_EQ(std::get<app::MqttAddress>(*decoded).topic, "site north/crane/7/吊%");
}

TEST(MqttPayload, NumbersAndJsonFieldsAreHeightsAndAnythingElseIsBad) {
    struct Case {
        const char* payload;
        std::optional<std::string> field;
        std::optional<double> height;
    };
    const Case cases[] = {
        {"37", {}, 37},
        {" -2.5\r\n", {}, -2.5},
        {"1e-3", {}, 1e-3},
        {"", {}, {}},
        {"12 m", {}, {}},
        {"nan", {}, {}},
        {"1e999", {}, {}},
        {"{\"height\": 12.5}", "height", 12.5},
        {"{\"hook\": {\"height\": 3, \"load\": 7}}", "hook.height", 3},
        {"{\"hook\": {\"height\": \"3\"}}", "hook.height", {}},
        {"{\"hook\": 3}", "hook.height", {}},
        {"{\"height\": 1e999}", "height", {}},
        {"[1, 2]", "height", {}},
        {"{\"height\": 4", "height", {}},
        {"37", "height", {}},
    };
    for (const Case& c : cases) {
        const app::PayloadReading read = app::ReadHeightPayload(c.payload, c.field);
        EXPECT_EQ(read.height, c.height) << c.payload;
        EXPECT_EQ(read.problem.empty(), c.height.has_value()) << c.payload;
    }
}

TEST(MqttPayload, ATimeFieldGivesWhenTheHeightWasMeasuredAndWithoutOneThePayloadIsBad) {
    using std::chrono::system_clock;
    const auto at = [](long long seconds, int ms = 0) {
        return system_clock::time_point(std::chrono::seconds(seconds) +
                                        std::chrono::milliseconds(ms));
    };
    struct Case {
        const char* payload;
        std::optional<system_clock::time_point> measuredAt;  // none: a bad payload
    };
    const Case cases[] = {
        {R"({"h": 7, "t": 1700000000})", at(1700000000)},
        {R"({"h": 7, "t": 1700000000.25})", at(1700000000, 250)},
        {R"({"h": 7, "t": "2023-11-14T22:13:20Z"})", at(1700000000)},
        {R"({"h": 7, "t": "2023-11-15T06:13:20.500+08:00"})", at(1700000000, 500)},
        {R"({"h": 7, "meta": {"t": 1700000000}})", {}},  // the path names no field
        {R"({"h": 7})", {}},
        {R"({"h": 7, "t": "yesterday"})", {}},
        {R"({"h": 7, "t": -5})", {}},
        {R"({"h": 7, "t": true})", {}},
    };
    for (const Case& c : cases) {
        const app::PayloadReading read = app::ReadHeightPayload(c.payload, "h", "t");
        EXPECT_EQ(read.measuredAt, c.measuredAt) << c.payload;
        EXPECT_EQ(read.height.has_value(), c.measuredAt.has_value()) << c.payload;
        EXPECT_EQ(read.problem.empty(), c.measuredAt.has_value()) << c.payload;
    }
    const app::PayloadReading nested =
        app::ReadHeightPayload(R"({"hook": {"h": 3, "at": 1700000000}})", "hook.h", "hook.at");
    EXPECT_EQ(nested.height, 3);
    EXPECT_EQ(nested.measuredAt, at(1700000000));
}

TEST(MqttPayload, ReportsQuoteTheStartOfABadPayloadWithoutControlBytes) {
    const std::string payload = "\x1b[2Jnot a height, and far longer than any report should quote";
    const app::PayloadReading read = app::ReadHeightPayload(payload, std::nullopt);
    EXPECT_EQ(read.problem.find('\x1b'), std::string::npos) << read.problem;
    EXPECT_NE(read.problem.find("?[2Jnot a height"), std::string::npos) << read.problem;
    EXPECT_LT(read.problem.size(), 80u) << read.problem;

    EXPECT_EQ(app::ReadAvailability("online"), app::Availability::Online);
    EXPECT_EQ(app::ReadAvailability(" OFFLINE\n"), app::Availability::Offline);
    EXPECT_EQ(app::ReadAvailability("on"), app::Availability::Unknown);
}

TEST(MeasuredHeight, TheAgeCountsFromThePayloadsTimeAndIsNeverNegative) {
    const auto now = std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 50));
    const struct {
        app::MeasuredHeight height;
        std::optional<std::chrono::milliseconds> age;
    } cases[] = {
        {{12, std::nullopt, false}, 0ms},          // measured as it arrived
        {{12, now - 4500ms, false}, 4500ms},       // the payload's own time
        {{12, now + 2s, false}, 0ms},              // a clock ahead of ours: now
        {{12, std::nullopt, true}, std::nullopt},  // retained: age unknown
        {{12, now - 4500ms, true}, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(app::AgeOf(c.height, now), c.age);
}

TEST(RegisterValue, FormatsAndWordOrdersGiveTheHeight) {
    struct Case {
        std::vector<std::uint16_t> words;
        app::RegisterFormat format;
        app::WordOrder order;
        double expected;
    };
    using F = app::RegisterFormat;
    using O = app::WordOrder;
    const Case cases[] = {
        {{0xFFFE}, F::Int16, O::Big, -2},
        {{0xFFFE}, F::Uint16, O::Big, 65534},
        {{0x0001, 0x0002}, F::Int32, O::Big, 65538},
        {{0x0002, 0x0001}, F::Int32, O::Little, 65538},
        {{0xFFFF, 0xFFFE}, F::Int32, O::Big, -2},
        {{0xFFFF, 0xFFFE}, F::Uint32, O::Big, 4294967294.0},
        {{0x4214, 0x0000}, F::Float32, O::Big, 37},   // 37.0f is 0x42140000
        {{0x0000, 0x4214}, F::Float32, O::Little, 37},
    };
    for (const Case& c : cases) {
        const auto height = app::HeightFromRegisters(c.words, {c.format, c.order, 1, 0});
        ASSERT_TRUE(height);
        EXPECT_EQ(*height, c.expected) << int(c.format) << " " << int(c.order);
    }
    // raw × scale + offset
    const std::vector<std::uint16_t> raw = {1234};
    EXPECT_DOUBLE_EQ(*app::HeightFromRegisters(raw, {F::Int16, O::Big, 0.01, -2}), 10.34);
    // Too few words, and a float that is not a number.
    EXPECT_FALSE(app::HeightFromRegisters(raw, {F::Int32, O::Big, 1, 0}));
    const std::vector<std::uint16_t> nan = {0x7FC0, 0x0000};
    EXPECT_FALSE(app::HeightFromRegisters(nan, {F::Float32, O::Big, 1, 0}));
}

TEST(ReconnectDelay, DoublesFromOneSecondToThirtyAndJitterOnlyShortensIt) {
    const std::pair<int, std::chrono::milliseconds> expected[] = {
        {1, 1000ms}, {2, 2000ms}, {3, 4000ms}, {5, 16000ms}, {6, 30000ms}, {50, 30000ms}};
    for (const auto& [failures, delay] : expected) {
        EXPECT_EQ(app::ReconnectDelay(failures, 0), delay) << failures;
        EXPECT_EQ(app::ReconnectDelay(failures, 0.5), delay * 9 / 10) << failures;
    }
    app::ReconnectDelays delays;
    for (int i = 0; i < 100; ++i) {
        const auto delay = delays.Next(6);
        EXPECT_GE(delay, 24000ms);
        EXPECT_LE(delay, 30000ms);
    }
}

TEST(SecondsText, AsFewDigitsAsTheTimeNeeds) {
    const std::pair<std::chrono::milliseconds, const char*> cases[] = {
        {1000ms, "1"}, {300ms, "0.3"}, {1500ms, "1.5"}, {2250ms, "2.25"}, {10ms, "0.01"},
        {30000ms, "30"}, {1ms, "0.001"}};
    for (const auto& [time, text] : cases) EXPECT_EQ(app::ShortSecondsText(time), text);
}

TEST(NetworkOptions, EachSourceTakesItsOwnOptions) {
    const std::vector<std::string> mqttArgs = {
        "--input", "mqtts://site@broker/crane/hook", "--json-field", "hook.height",
        "--availability-topic", "crane/status", "--password-file", "/run/pw", "--cafile", "ca.pem"};
    const auto mqtt = app::ReadProgramOptions(mqttArgs);
    ASSERT_TRUE(mqtt) << mqtt.error().message;
    EXPECT_FALSE(mqtt->input);
    const auto& input = std::get<app::MqttInput>(*mqtt->network);
    EXPECT_EQ(input.jsonField, "hook.height");
    EXPECT_EQ(input.jsonTime, std::nullopt);
    const std::vector<std::string> timed = {"--input", "mqtt://h/t", "--json-field", "h",
                                            "--json-time", "meta.at"};
    EXPECT_EQ(std::get<app::MqttInput>(*app::ReadProgramOptions(timed)->network).jsonTime,
              "meta.at");
    EXPECT_EQ(input.availabilityTopic, "crane/status");
    EXPECT_EQ(input.passwordFile, "/run/pw");
    EXPECT_EQ(input.caFile, "ca.pem");

    const std::vector<std::string> modbusArgs = {
        "--input", "modbus-tcp://enc:1502/3/40", "--register", "input", "--format", "float32",
        "--word-order", "little", "--scale", "0.5", "--offset", "-1", "--poll", "0.05",
        "--timeout", "2.5"};
    const auto modbus = app::ReadProgramOptions(modbusArgs);
    ASSERT_TRUE(modbus) << modbus.error().message;
    const auto& encoder = std::get<app::ModbusInput>(*modbus->network);
    EXPECT_EQ(encoder.kind, app::RegisterKind::Input);
    EXPECT_EQ(encoder.scaling.format, app::RegisterFormat::Float32);
    EXPECT_EQ(encoder.scaling.order, app::WordOrder::Little);
    EXPECT_EQ(encoder.scaling.scale, 0.5);
    EXPECT_EQ(encoder.scaling.offset, -1);
    EXPECT_EQ(encoder.poll, 50ms);
    EXPECT_EQ(encoder.timeout, 2500ms);

    const std::vector<std::string> defaults = {"--input", "modbus-tcp://enc/1/0"};
    const auto plain = std::get<app::ModbusInput>(*app::ReadProgramOptions(defaults)->network);
    EXPECT_EQ(plain.kind, app::RegisterKind::Holding);
    EXPECT_EQ(plain.scaling.format, app::RegisterFormat::Int16);
    EXPECT_EQ(plain.poll, 200ms);
    EXPECT_EQ(plain.timeout, 1000ms);
}

TEST(NetworkOptions, CanOpenAndJ1939TakeTheirFieldsAndShareScaleAndOffset) {
    const std::vector<std::string> canopenArgs = {
        "--input", "canopen://can0/5", "--pdo", "2", "--byte-offset", "2", "--format", "int16",
        "--scale", "0.001", "--offset", "-1", "--heartbeat-timeout", "0.25"};
    const auto canopen = app::ReadProgramOptions(canopenArgs);
    ASSERT_TRUE(canopen) << canopen.error().message;
    const auto& encoder = std::get<app::CanOpenInput>(*canopen->network);
    EXPECT_EQ(encoder.field.cobId, 0x285u);
    EXPECT_EQ(encoder.field.byteOffset, 2);
    EXPECT_EQ(encoder.field.size, 2);
    EXPECT_TRUE(encoder.field.isSigned);
    EXPECT_EQ(encoder.field.scale, 0.001);
    EXPECT_EQ(encoder.field.offset, -1);
    EXPECT_EQ(encoder.heartbeatTimeout, 250ms);
    // DS-406's position: UNSIGNED32 at the start of TPDO 1; a heartbeat within 1.5 s.
    const std::vector<std::string> plainNode = {"--input", "canopen://can0/5"};
    const auto defaults = std::get<app::CanOpenInput>(*app::ReadProgramOptions(plainNode)->network);
    EXPECT_EQ(defaults.field.cobId, 0x185u);
    EXPECT_EQ(defaults.field.size, 4);
    EXPECT_FALSE(defaults.field.isSigned);
    EXPECT_EQ(defaults.heartbeatTimeout, 1500ms);
    const std::vector<std::string> cobId = {"--input", "canopen://can0/5", "--cob-id", "0x3A5",
                                            "--heartbeat-timeout", "0"};
    const auto byId = std::get<app::CanOpenInput>(*app::ReadProgramOptions(cobId)->network);
    EXPECT_EQ(byId.field.cobId, 0x3A5u);
    EXPECT_EQ(byId.heartbeatTimeout, 0ms);

    const std::vector<std::string> j1939Args = {"--input",      "j1939://can0/65265/0",
                                                "--spn-start",  "2.1",
                                                "--spn-length", "16",
                                                "--scale",      "0.00390625"};
    const auto j1939 = app::ReadProgramOptions(j1939Args);
    ASSERT_TRUE(j1939) << j1939.error().message;
    const auto& spn = std::get<app::J1939Input>(*j1939->network).spn;
    EXPECT_EQ(spn.startByte, 2);
    EXPECT_EQ(spn.startBit, 1);
    EXPECT_EQ(spn.length, 16);
    EXPECT_EQ(spn.resolution, 0.00390625);
}

TEST(NetworkOptions, MisplacedOrMalformedOptionsAreUsageErrorsNamingTheOption) {
    struct Case {
        std::vector<std::string> args;
        const char* option;
    };
    const Case cases[] = {
        {{"--input", "mqtt://u@h/t", "--password", "secret"}, "--password"},
        {{"--input", "mqtt://u:secret@h/t"}, "--input"},
        {{"--input", "/tmp/p", "--json-field", "h"}, "--json-field"},
        {{"--input", "modbus-tcp://h/1/2", "--cafile", "c"}, "--cafile"},
        {{"--input", "mqtt://h/t", "--cafile", "c"}, "--cafile"},
        {{"--input", "mqtt://h/t", "--password-file", "f"}, "--password-file"},
        {{"--input", "mqtt://h/t", "--scale", "2"}, "--scale"},
        {{"--input", "mqtt://h/t", "--json-field", "a..b"}, "--json-field"},
        {{"--input", "mqtt://h/t", "--availability-topic", "s/#"}, "--availability-topic"},
        {{"--input", "mqtt://h/t", "--json-time", "t"}, "--json-time"},
        {{"--input", "mqtt://h/t", "--json-field", "h", "--json-time", "t."}, "--json-time"},
        {{"--input", "mqtt://h/a/+"}, "--input"},
        {{"--input", "mqtt:/h/t"}, "--input"},
        {{"--input", "mqtt://h/t", "--exit-at-eof"}, "--exit-at-eof"},
        {{"--input", "modbus-tcp://h/1/2", "--register", "coil"}, "--register"},
        {{"--input", "modbus-tcp://h/1/2", "--format", "int64"}, "--format"},
        {{"--input", "modbus-tcp://h/1/2", "--word-order", "little"}, "--word-order"},
        {{"--input", "modbus-tcp://h/1/2", "--scale", "inf"}, "--scale"},
        {{"--input", "modbus-tcp://h/1/2", "--poll", "0"}, "--poll"},
        {{"--input", "modbus-tcp://h/1/2", "--timeout", "0"}, "--timeout"},
        {{"--input", "mqtt://h/t", "--timeout", "2"}, "--timeout"},
        {{"--poll", "1"}, "--poll"},
        {{"--input", "modbus-tcp://h/1/2", "--pdo", "1"}, "--pdo"},
        {{"--input", "canopen://can0/5", "--poll", "1"}, "--poll"},
        {{"--input", "canopen://can0/5", "--pdo", "5"}, "--pdo"},
        {{"--input", "canopen://can0/5", "--pdo", "1", "--cob-id", "0x185"}, "--cob-id"},
        {{"--input", "canopen://can0/5", "--cob-id", "0x800"}, "--cob-id"},
        {{"--input", "canopen://can0/5", "--format", "float32"}, "--format"},
        {{"--input", "canopen://can0/5", "--byte-offset", "6"}, "--byte-offset"},
        {{"--input", "canopen://can0/5", "--heartbeat-timeout", "0.01"}, "--heartbeat-timeout"},
        {{"--input", "canopen://can0/5", "--spn-length", "8"}, "--spn-length"},
        {{"--input", "j1939://can0/65265/0", "--format", "int16"}, "--format"},
        {{"--input", "j1939://can0/65265/0", "--spn-start", "9.1"}, "--spn-start"},
        {{"--input", "j1939://can0/65265/0", "--spn-start", "2"}, "--spn-start"},
        {{"--input", "j1939://can0/65265/0", "--spn-length", "33"}, "--spn-length"},
        {{"--input", "j1939://can0/65265/0", "--spn-start", "8.1", "--spn-length", "16"},
         "--spn-length"},
        {{"--input", "mqtt://h/t", "--heartbeat-timeout", "1"}, "--heartbeat-timeout"},
    };
    for (const Case& c : cases) {
        const auto read = app::ReadProgramOptions(c.args);
        ASSERT_FALSE(read) << c.args.back();
        EXPECT_EQ(read.error().option, c.option) << read.error().message;
    }
    // The refusal of a password says where it goes instead.
    const std::vector<std::string> password = {"--input", "mqtt://u@h/t", "--password", "x"};
    EXPECT_NE(app::ReadProgramOptions(password).error().message.find("--password-file"),
              std::string::npos);
}

TEST(MqttPassword, TheFileWinsOverTheEnvironmentAndOnlyAUserGetsOne) {
    QTemporaryDir dir;
    const auto write = [&](const char* name, const QByteArray& text) {
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(text);
        return dir.filePath(name).toStdString();
    };
    app::MqttInput input;
    input.address.user = "crane7";
    input.passwordFile = write("crlf", "right horse\r\nsecond line\n");
    EXPECT_FALSE(app::FillMqttPassword(input, "from the environment"));
    EXPECT_EQ(input.password, "right horse");

    input.passwordFile.reset();
    input.password.reset();
    EXPECT_FALSE(app::FillMqttPassword(input, "from the environment"));
    EXPECT_EQ(input.password, "from the environment");

    input.passwordFile = write("empty", "\n");
    const auto empty = app::FillMqttPassword(input, nullptr);
    ASSERT_TRUE(empty);
    EXPECT_NE(empty->find("is empty"), std::string::npos) << *empty;

    input.passwordFile = dir.filePath("missing").toStdString();
    const auto missing = app::FillMqttPassword(input, nullptr);
    ASSERT_TRUE(missing);
    EXPECT_NE(missing->find("No such file"), std::string::npos) << *missing;

    app::MqttInput anonymous;
    EXPECT_FALSE(app::FillMqttPassword(anonymous, "from the environment"));
    EXPECT_FALSE(anonymous.password);
}

}  // namespace
