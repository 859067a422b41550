// The command-line options of heights from the network, beside --input ADDRESS:
//   MQTT:   --json-field PATH  --json-time PATH  --availability-topic TOPIC
//           --password-file FILE  --cafile FILE
//   Modbus: --register holding|input  --format int16|uint16|int32|uint32|float32
//           --word-order big|little  --scale K  --offset C  --poll SECONDS  --timeout SECONDS
//   CANopen: --pdo N | --cob-id ID  --byte-offset N  --format int8|uint8|...|uint32
//           --scale K  --offset C  --heartbeat-timeout SECONDS
//   J1939:  --spn-start BYTE.BIT  --spn-length BITS  --scale K  --offset C
// A password is never taken from the command line: --password is a usage error, and so is a
// password in the address.
#pragma once

#include <optional>
#include <string>

#include "app/live_input/network_input.h"
#include "options/option_scanner.h"

namespace app {

inline constexpr options::OptionSpec kNetworkOptionSpecs[] = {
    {"--json-field", true},  {"--json-time", true}, {"--availability-topic", true},
    {"--password-file", true}, {"--cafile", true},
    {"--password", true},    {"--register", true},
    {"--format", true},      {"--word-order", true},
    {"--scale", true},       {"--offset", true},
    {"--poll", true},        {"--timeout", true},
    {"--pdo", true},         {"--cob-id", true},
    {"--byte-offset", true}, {"--heartbeat-timeout", true},
    {"--spn-start", true},   {"--spn-length", true}};

// The network source `input` (the value of --input) names, with its options from `scanned`;
// nothing when `input` is a path (and then no network option may be given).
options::Parsed<std::optional<NetworkInput>> ReadNetworkOptions(
    const options::ScannedOptions& scanned, const std::optional<std::string>& input);

// The usage lines of these options, for --help.
std::string NetworkOptionsHelp();

}  // namespace app
