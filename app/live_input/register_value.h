// How a hoist encoder's Modbus registers hold a height: one 16-bit register (int16, uint16)
// or two (int32, uint32, float32, IEEE 754), the two words in big order (high word first,
// the Modbus custom) or little order. The height is raw × scale + offset.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace app {

enum class RegisterFormat { Int16, Uint16, Int32, Uint32, Float32 };
enum class WordOrder { Big, Little };

struct RegisterScaling {
    RegisterFormat format = RegisterFormat::Int16;
    WordOrder order = WordOrder::Big;
    double scale = 1;
    double offset = 0;
};

// 1 for the 16-bit formats, 2 for the others.
int RegisterCount(RegisterFormat format);

// The height the registers hold; nothing when they are too few or the result is not finite
// (a float32 NaN or infinity).
std::optional<double> HeightFromRegisters(std::span<const std::uint16_t> words,
                                          const RegisterScaling& scaling);

// The formats' names as the command line gives them ("int16", ...).
std::optional<RegisterFormat> RegisterFormatNamed(std::string_view name);

}  // namespace app
