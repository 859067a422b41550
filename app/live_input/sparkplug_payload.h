// A Sparkplug B payload read through protobuf-c, from the message definition beside this
// file (sparkplug_b.proto), into plain values: the payload's time and sequence number, and
// per metric its name or alias, time, type and number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The Sparkplug B data types a height can be.
enum class SparkplugType : std::uint32_t {
    Unknown = 0, Int8 = 1, Int16 = 2, Int32 = 3, Int64 = 4, UInt8 = 5, UInt16 = 6, UInt32 = 7,
    UInt64 = 8, Float = 9, Double = 10, Boolean = 11, String = 12, DateTime = 13, Text = 14,
};

struct SparkplugMetric {
    std::string name;  // empty when the metric goes by its alias
    std::optional<std::uint64_t> alias;
    std::optional<std::uint64_t> timestamp;
    std::optional<std::uint32_t> datatype;  // given at birth, often left out after
    bool isNull = false;
    // The value as the wire holds it: one of these at most.
    std::optional<std::uint64_t> integer;  // int_value (32 bits) or long_value
    std::optional<double> real;            // float_value or double_value
};

struct SparkplugPayload {
    std::optional<std::uint64_t> timestamp;
    std::optional<std::uint64_t> seq;
    std::vector<SparkplugMetric> metrics;
};

// Nothing when the bytes are no Sparkplug B payload.
std::optional<SparkplugPayload> DecodeSparkplugPayload(std::string_view bytes);

// The metric's number as its type reads the wire value (signed types sign-extended from
// their width); nothing for a null, a type that is no number (boolean, string, date and
// time, ...) or a value that is missing or not finite. Without a type (0) only a float or
// double field is read: an integer's sign would be a guess.
std::optional<double> MetricNumber(const SparkplugMetric& metric, std::uint32_t datatype);

}  // namespace app
