#include "app/live_input/j1939_frames.h"

namespace app {

std::optional<J1939Id> ReadJ1939Id(std::uint32_t frameId, bool extended) {
    if (!extended) return std::nullopt;
    J1939Id id;
    id.priority = std::uint8_t((frameId >> 26) & 0x7);
    id.source = std::uint8_t(frameId & 0xFF);
    const std::uint32_t dataPage = (frameId >> 24) & 0x3;  // extended data page, data page
    const std::uint32_t format = (frameId >> 16) & 0xFF;
    const std::uint32_t specific = (frameId >> 8) & 0xFF;
    // PDU1 (format below 240) is sent to one address: that byte is no part of the group.
    id.pgn = (dataPage << 16) | (format << 8) | (format < 240 ? 0 : specific);
    return id;
}

std::optional<SpnReading> ReadSpn(std::span<const std::uint8_t> data, const SpnField& field) {
    if (field.startByte < 1 || field.startBit < 1 || field.startBit > 8 || field.length < 1 ||
        field.length > 32)
        return std::nullopt;
    const int first = (field.startByte - 1) * 8 + (field.startBit - 1);
    if (std::size_t(first + field.length) > data.size() * 8) return std::nullopt;
    std::uint64_t raw = 0;
    for (int i = 0; i < field.length; ++i) {
        const int bit = first + i;
        raw |= std::uint64_t((data[std::size_t(bit / 8)] >> (bit % 8)) & 1) << i;
    }
    // The top range of a parameter: for a byte or more its highest byte 0xFF (not available)
    // or 0xFE (error); a shorter one all ones, or all ones but the lowest bit.
    const int flagBits = field.length >= 8 ? 8 : field.length;
    const std::uint64_t top = raw >> (field.length - flagBits);
    const std::uint64_t ones = (std::uint64_t(1) << flagBits) - 1;
    if (field.length > 1 && top == ones) return SpnReading{SpnStatus::NotAvailable, 0};
    if (field.length > 1 && top == ones - 1) return SpnReading{SpnStatus::Error, 0};
    return SpnReading{SpnStatus::Value, double(raw) * field.resolution + field.offset};
}

}  // namespace app
