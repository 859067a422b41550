#include "app/live_input/sparkplug_payload.h"

#include <cmath>

#include "app/live_input/sparkplug_b.pb-c.h"

namespace app {

std::optional<SparkplugPayload> DecodeSparkplugPayload(std::string_view bytes) {
    Liftview__Sparkplug__Payload* message = liftview__sparkplug__payload__unpack(
        nullptr, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
    if (!message) return std::nullopt;
    SparkplugPayload payload;
    if (message->has_timestamp) payload.timestamp = message->timestamp;
    if (message->has_seq) payload.seq = message->seq;
    payload.metrics.reserve(message->n_metrics);
    for (std::size_t i = 0; i < message->n_metrics; ++i) {
        const Liftview__Sparkplug__Payload__Metric& in = *message->metrics[i];
        SparkplugMetric metric;
        if (in.name) metric.name = in.name;
        if (in.has_alias) metric.alias = in.alias;
        if (in.has_timestamp) metric.timestamp = in.timestamp;
        if (in.has_datatype) metric.datatype = in.datatype;
        metric.isNull = in.has_is_null && in.is_null;
        switch (in.value_case) {
            case LIFTVIEW__SPARKPLUG__PAYLOAD__METRIC__VALUE_INT_VALUE:
                metric.integer = in.int_value;
                break;
            case LIFTVIEW__SPARKPLUG__PAYLOAD__METRIC__VALUE_LONG_VALUE:
                metric.integer = in.long_value;
                break;
            case LIFTVIEW__SPARKPLUG__PAYLOAD__METRIC__VALUE_FLOAT_VALUE:
                metric.real = in.float_value;
                break;
            case LIFTVIEW__SPARKPLUG__PAYLOAD__METRIC__VALUE_DOUBLE_VALUE:
                metric.real = in.double_value;
                break;
            default:
                break;
        }
        payload.metrics.push_back(std::move(metric));
    }
    liftview__sparkplug__payload__free_unpacked(message, nullptr);
    return payload;
}

std::optional<double> MetricNumber(const SparkplugMetric& metric, std::uint32_t datatype) {
    if (metric.isNull) return std::nullopt;
    // A signed value of `bits` bits, from the unsigned wire field that carries it.
    const auto signedOf = [&](int bits) -> std::optional<double> {
        if (!metric.integer) return std::nullopt;
        const std::uint64_t raw = *metric.integer;
        if (bits == 64) return double(std::int64_t(raw));
        const std::uint64_t sign = std::uint64_t(1) << (bits - 1);
        const std::uint64_t value = raw & ((sign << 1) - 1);
        return double(std::int64_t(value ^ sign) - std::int64_t(sign));
    };
    const auto unsignedOf = [&](int bits) -> std::optional<double> {
        if (!metric.integer) return std::nullopt;
        const std::uint64_t raw = *metric.integer;
        return bits == 64 ? double(raw) : double(raw & ((std::uint64_t(1) << bits) - 1));
    };
    std::optional<double> number;
    switch (SparkplugType(datatype)) {
        case SparkplugType::Int8: number = signedOf(8); break;
        case SparkplugType::Int16: number = signedOf(16); break;
        case SparkplugType::Int32: number = signedOf(32); break;
        case SparkplugType::Int64: number = signedOf(64); break;
        case SparkplugType::UInt8: number = unsignedOf(8); break;
        case SparkplugType::UInt16: number = unsignedOf(16); break;
        case SparkplugType::UInt32: number = unsignedOf(32); break;
        case SparkplugType::UInt64: number = unsignedOf(64); break;
        case SparkplugType::Float:
        case SparkplugType::Double: number = metric.real; break;
        // No type known (data before any birth was seen): a float or double field says what
        // it is; an integer field does not (signed or not), and is not guessed.
        case SparkplugType::Unknown: number = metric.real; break;
        default: break;
    }
    if (number && !std::isfinite(*number)) return std::nullopt;
    return number;
}

}  // namespace app
