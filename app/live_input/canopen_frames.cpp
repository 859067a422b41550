#include "app/live_input/canopen_frames.h"

namespace app {

std::uint32_t TransmitPdoCobId(int pdo, int node) {
    return 0x180u + 0x100u * std::uint32_t(pdo - 1) + std::uint32_t(node);
}

std::uint32_t HeartbeatCobId(int node) {
    return 0x700u + std::uint32_t(node);
}

std::uint32_t EmergencyCobId(int node) {
    return 0x80u + std::uint32_t(node);
}

std::optional<double> PdoValue(std::span<const std::uint8_t> payload, const PdoField& field) {
    if (field.byteOffset < 0 || field.size < 1 || field.size > 4 ||
        std::size_t(field.byteOffset + field.size) > payload.size())
        return std::nullopt;
    std::uint32_t raw = 0;
    for (int i = field.size - 1; i >= 0; --i) raw = (raw << 8) | payload[field.byteOffset + i];
    double value = double(raw);
    if (field.isSigned) {
        const int bits = field.size * 8;
        const std::int64_t sign = std::int64_t(1) << (bits - 1);
        value = double((std::int64_t(raw) ^ sign) - sign);
    }
    return value * field.scale + field.offset;
}

NmtState HeartbeatState(std::span<const std::uint8_t> payload) {
    if (payload.empty()) return NmtState::Unknown;
    switch (payload[0] & 0x7F) {
        case 0x00: return NmtState::BootUp;
        case 0x04: return NmtState::Stopped;
        case 0x05: return NmtState::Operational;
        case 0x7F: return NmtState::PreOperational;
        default: return NmtState::Unknown;
    }
}

std::optional<Emergency> ReadEmergency(std::span<const std::uint8_t> payload) {
    if (payload.size() < 3) return std::nullopt;
    return Emergency{std::uint16_t(payload[0] | (payload[1] << 8)), payload[2]};
}

std::string EmergencyClass(std::uint16_t code) {
    if (code == 0) return "error reset";
    switch (code >> 12) {
        case 0x1: return "generic error";
        case 0x2: return "current";
        case 0x3: return "voltage";
        case 0x4: return "temperature";
        case 0x5: return "device hardware";
        case 0x6: return "device software";
        case 0x7: return "additional modules";
        case 0x8: return (code >> 8) == 0x81 ? "communication" : "monitoring";
        case 0x9: return "external error";
        case 0xF: return code >= 0xFF00 ? "device specific" : "additional functions";
        default: return "error";
    }
}

}  // namespace app
