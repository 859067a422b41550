// Where live input comes from, as given to --input: a broker's topic (mqtt://, mqtts://), a
// Modbus register over TCP (modbus-tcp://) or a serial line (modbus-rtu://), or else a path
// ("-", a named pipe, a file).
//   mqtt://[USER@]HOST[:PORT]/TOPIC     port 1883, or 8883 for mqtts
//   modbus-tcp://HOST[:PORT]/UNIT/ADDRESS   port 502; ADDRESS is the zero-based register
//   modbus-rtu://DEVICE/UNIT/ADDRESS[?baud=B&parity=P&data=D&stop=S]
//                 DEVICE an absolute path (/dev/ttyUSB0); 19200 baud, even parity, 8 data
//                 bits, 1 stop bit unless given (the Modbus serial line's own defaults)
//   canopen://[PLUGIN:]INTERFACE/NODE       a CANopen node (1..127) on a CAN interface
//   j1939://[PLUGIN:]INTERFACE/PGN/SOURCE   a J1939 parameter group (decimal or 0x hex) from
//                 the sender SOURCE (0..253)
//                 PLUGIN is Qt's CAN plugin (socketcan unless given); INTERFACE its name
//                 for the interface (can0; virtualcan also takes tcp://HOST:PORT/can0)
//   spb://[USER@]HOST[:PORT]/GROUP/EDGE_NODE/DEVICE/METRIC   a Sparkplug B metric over
//                 MQTT (spbs: over TLS, port 8883); METRIC may hold slashes; %XX decoded
// A host may be a name, an IPv4 address or an IPv6 address in brackets.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "options/usage_error.h"

namespace app {

struct PathAddress {
    std::string path;
};

struct MqttAddress {
    bool tls = false;
    std::string user;  // empty: no user name
    std::string host;
    int port = 1883;
    std::string topic;  // one topic: %XX decoded, no wildcard (+ or #)
};

enum class Parity { None, Even, Odd };

// A serial line and how its bytes are framed.
struct SerialLine {
    std::string device;  // an absolute path
    int baud = 19200;
    Parity parity = Parity::Even;
    int dataBits = 8;  // 7 or 8
    int stopBits = 1;  // 1 or 2
};

struct ModbusAddress {
    std::string host;
    int port = 502;
    // Modbus RTU: the line the device hangs on, in place of host and port.
    std::optional<SerialLine> serial;
    int unit = 0;     // 0..255
    int address = 0;  // 0..65535
};

// A CAN interface through one of Qt's CAN bus plugins.
struct CanBus {
    std::string plugin = "socketcan";
    std::string interface;
};

struct CanOpenAddress {
    CanBus bus;
    int node = 1;  // 1..127
};

struct J1939Address {
    CanBus bus;
    std::uint32_t pgn = 0;  // 0..0x3FFFF
    int source = 0;         // 0..253
};

struct SparkplugAddress {
    MqttAddress broker;  // its topic unused: the node's topics follow from the names
    std::string group;
    std::string node;
    std::string device;
    std::string metric;
};

using SourceAddress = std::variant<PathAddress, MqttAddress, ModbusAddress, CanOpenAddress,
                                   J1939Address, SparkplugAddress>;

// Reads the value of --input. Schemes are case-insensitive; a topic's %XX is decoded. Refused:
// a password in the address ("USER:PASSWORD@"; the command line is visible to every user of
// the machine), a topic filter with a wildcard (it mixes the heights of several sources on
// one gauge) or an invalid one, and near misses of an address ("mqtt:/host/x"), which would
// otherwise be taken for file names.
options::Parsed<SourceAddress> ReadSourceAddress(std::string_view input);

// "mqtt://[USER@]HOST:PORT/TOPIC" (never a password), "modbus-tcp://HOST:PORT/UNIT/ADDRESS"
// "modbus-rtu://DEVICE/UNIT/ADDRESS?baud=B&parity=P&data=D&stop=S",
// "canopen://PLUGIN:INTERFACE/NODE", "j1939://PLUGIN:INTERFACE/PGN/SOURCE" or
// "spb://[USER@]HOST:PORT/GROUP/EDGE_NODE/DEVICE/METRIC", for messages;
// a path as it was given.
std::string DescribeAddress(const SourceAddress& address);

}  // namespace app
