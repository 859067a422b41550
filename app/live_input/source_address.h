// Where live input comes from, as given to --input: a broker's topic (mqtt://, mqtts://), a
// Modbus TCP register (modbus-tcp://), or else a path ("-", a named pipe, a file).
//   mqtt://[USER@]HOST[:PORT]/TOPIC     port 1883, or 8883 for mqtts
//   modbus-tcp://HOST[:PORT]/UNIT/ADDRESS   port 502; ADDRESS is the zero-based register
// A host may be a name, an IPv4 address or an IPv6 address in brackets.
#pragma once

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

struct ModbusAddress {
    std::string host;
    int port = 502;
    int unit = 0;     // 0..255
    int address = 0;  // 0..65535
};

using SourceAddress = std::variant<PathAddress, MqttAddress, ModbusAddress>;

// Reads the value of --input. Schemes are case-insensitive; a topic's %XX is decoded. Refused:
// a password in the address ("USER:PASSWORD@"; the command line is visible to every user of
// the machine), a topic filter with a wildcard (it mixes the heights of several sources on
// one gauge) or an invalid one, and near misses of an address ("mqtt:/host/x"), which would
// otherwise be taken for file names.
options::Parsed<SourceAddress> ReadSourceAddress(std::string_view input);

// "mqtt://[USER@]HOST:PORT/TOPIC" (never a password) or "modbus-tcp://HOST:PORT/UNIT/ADDRESS", for messages; a path as
// it was given.
std::string DescribeAddress(const SourceAddress& address);

}  // namespace app
