#include "gauge/model/frame_inputs.h"

#include <bit>
#include <cstdint>

GaugeFrameInputs GaugeFrameInputs::Of(const HookGaugeData& data, QSize size, double ratio) {
    GaugeFrameInputs inputs;
    inputs.value = data.value;
    inputs.size = size;
    inputs.ratio = ratio;
    inputs.minValue = data.minValue;
    inputs.maxValue = data.maxValue;
    inputs.unit = data.unit;
    inputs.caption = data.caption;
    inputs.backgroundColor = data.backgroundColor;
    inputs.textColor = data.textColor;
    inputs.fontFace = data.fontFace;
    inputs.decimals = data.decimals;
    return inputs;
}

namespace {

bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

}  // namespace

bool GaugeFrameInputs::SameExceptValue(const GaugeFrameInputs& other) const {
    return size == other.size && SameBits(ratio, other.ratio) &&
           SameBits(minValue, other.minValue) && SameBits(maxValue, other.maxValue) &&
           unit == other.unit && caption == other.caption &&
           backgroundColor == other.backgroundColor && textColor == other.textColor &&
           fontFace == other.fontFace && decimals == other.decimals;
}

bool GaugeFrameInputs::operator==(const GaugeFrameInputs& other) const {
    return SameBits(value, other.value) && SameExceptValue(other);
}
