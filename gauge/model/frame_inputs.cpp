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
    inputs.labelStyle = data.labelStyle;
    inputs.decimals = data.decimals;
    inputs.state = data.state;
    inputs.limits = data.limits;
    inputs.hasValue = data.hasValue;
    inputs.staleSeconds = data.staleSeconds;
    inputs.lostReason = data.lostReason;
    inputs.zone = data.zone;
    inputs.words = data.words;
    return inputs;
}

namespace {

bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool SameThreshold(const std::optional<double>& a, const std::optional<double>& b) {
    return a.has_value() == b.has_value() && (!a || SameBits(*a, *b));
}

// Thresholds compare by their bits, like every other number of a frame.
bool SameLimits(const GaugeLimits& a, const GaugeLimits& b) {
    return SameThreshold(a.lowerLimit, b.lowerLimit) &&
           SameThreshold(a.lowerWarning, b.lowerWarning) &&
           SameThreshold(a.upperWarning, b.upperWarning) &&
           SameThreshold(a.upperLimit, b.upperLimit);
}

}  // namespace

bool GaugeFrameInputs::SameExceptValue(const GaugeFrameInputs& other) const {
    return size == other.size && SameBits(ratio, other.ratio) &&
           SameBits(minValue, other.minValue) && SameBits(maxValue, other.maxValue) &&
           unit == other.unit && caption == other.caption &&
           backgroundColor == other.backgroundColor && textColor == other.textColor &&
           fontFace == other.fontFace && labelStyle == other.labelStyle &&
           decimals == other.decimals && state == other.state && words == other.words &&
           SameLimits(limits, other.limits);
}

bool GaugeFrameInputs::operator==(const GaugeFrameInputs& other) const {
    return SameBits(value, other.value) && hasValue == other.hasValue &&
           staleSeconds == other.staleSeconds && lostReason == other.lostReason && zone == other.zone && SameExceptValue(other);
}
