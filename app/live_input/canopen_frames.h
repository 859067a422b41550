// What a CANopen node's frames say, as plain functions: the position of a DS-406 encoder
// from one of its transmit PDOs, its heartbeat (the node's NMT state) and its emergency
// messages. Every CANopen value is little-endian; the predefined connection set gives each
// node its identifiers: TPDO n at 0x180 + 0x100 (n - 1) + node, emergency at 0x80 + node,
// heartbeat at 0x700 + node.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace app {

// Where the position sits in a PDO and what it means.
struct PdoField {
    std::uint32_t cobId = 0x181;
    int byteOffset = 0;  // 0..7
    int size = 4;        // bytes: 1, 2, 3 or 4
    bool isSigned = false;
    double scale = 1;
    double offset = 0;
};

// The identifier of transmit PDO `pdo` (1..4) of node `node` (1..127).
std::uint32_t TransmitPdoCobId(int pdo, int node);
std::uint32_t HeartbeatCobId(int node);
std::uint32_t EmergencyCobId(int node);

// raw × scale + offset; nothing when the payload ends before the field does.
std::optional<double> PdoValue(std::span<const std::uint8_t> payload, const PdoField& field);

// The NMT state a heartbeat gives (the first byte, its toggle bit cleared).
enum class NmtState { BootUp, Stopped, Operational, PreOperational, Unknown };
NmtState HeartbeatState(std::span<const std::uint8_t> payload);

struct Emergency {
    std::uint16_t code = 0;       // 0x0000: the node's errors are reset (no error)
    std::uint8_t errorRegister = 0;
};

// Nothing when the payload is too short to hold the code and the register.
std::optional<Emergency> ReadEmergency(std::span<const std::uint8_t> payload);

// The emergency code's class in words ("temperature", "device hardware", ...), for messages.
std::string EmergencyClass(std::uint16_t code);

}  // namespace app
