#include "app/live_input/register_value.h"

#include <bit>
#include <cmath>

namespace app {

int RegisterCount(RegisterFormat format) {
    return format == RegisterFormat::Int16 || format == RegisterFormat::Uint16 ? 1 : 2;
}

std::optional<double> HeightFromRegisters(std::span<const std::uint16_t> words,
                                          const RegisterScaling& scaling) {
    if (words.size() < std::size_t(RegisterCount(scaling.format))) return std::nullopt;
    double raw = 0;
    if (RegisterCount(scaling.format) == 1) {
        raw = scaling.format == RegisterFormat::Int16 ? double(std::int16_t(words[0]))
                                                      : double(words[0]);
    } else {
        const std::uint32_t high = scaling.order == WordOrder::Big ? words[0] : words[1];
        const std::uint32_t low = scaling.order == WordOrder::Big ? words[1] : words[0];
        const std::uint32_t bits = high << 16 | low;
        switch (scaling.format) {
            case RegisterFormat::Int32: raw = double(std::int32_t(bits)); break;
            case RegisterFormat::Uint32: raw = double(bits); break;
            default: raw = double(std::bit_cast<float>(bits)); break;
        }
    }
    const double height = raw * scaling.scale + scaling.offset;
    if (!std::isfinite(height)) return std::nullopt;
    return height;
}

std::optional<RegisterFormat> RegisterFormatNamed(std::string_view name) {
    if (name == "int16") return RegisterFormat::Int16;
    if (name == "uint16") return RegisterFormat::Uint16;
    if (name == "int32") return RegisterFormat::Int32;
    if (name == "uint32") return RegisterFormat::Uint32;
    if (name == "float32") return RegisterFormat::Float32;
    return std::nullopt;
}

}  // namespace app
