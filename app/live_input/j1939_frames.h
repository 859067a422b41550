// What J1939 frames say, as plain functions: the parameter group and sender of a 29-bit
// identifier, and one parameter (SPN) of a group's data as its definition places it (start
// byte and bit, both counted from 1 as the standard writes "2.1", length in bits, resolution
// and offset). Data is little-endian. A parameter whose raw value is in its top range says
// "error" or "not available" instead of a value.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace app {

struct J1939Id {
    std::uint32_t pgn = 0;
    std::uint8_t source = 0;
    std::uint8_t priority = 0;
};

// Nothing for a standard (11-bit) identifier: J1939 uses extended ones only.
std::optional<J1939Id> ReadJ1939Id(std::uint32_t frameId, bool extended);

struct SpnField {
    int startByte = 1;  // 1..8
    int startBit = 1;   // 1..8
    int length = 16;    // bits, 1..32
    double resolution = 1;
    double offset = 0;
};

enum class SpnStatus { Value, Error, NotAvailable };

struct SpnReading {
    SpnStatus status = SpnStatus::Value;
    double value = 0;  // raw × resolution + offset, for SpnStatus::Value
};

// Nothing when the data ends before the parameter does.
std::optional<SpnReading> ReadSpn(std::span<const std::uint8_t> data, const SpnField& field);

}  // namespace app
