// What one MQTT message means. Its payload is a height as decimal text ("37", " -2.5\n"),
// or, when a JSON field is named, a JSON object whose field at that path (keys joined by
// dots: "hook.height") holds the height as a JSON number. Anything else is a bad payload.
// With a time field named too (--json-time), the object holds when the height was measured at
// that path: a JSON number of seconds since 1970 (UTC; fractions allowed) or an ISO 8601 text
// ("2026-12-18T03:04:05Z", "...+08:00"; without an offset, the machine's local time).
// A payload without a usable time is bad: a height of unknown age is not shown as current.
// The availability topic's payloads "online" and "offline" say whether the publisher is up.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// What is wrong with a bad payload.
enum class PayloadProblem {
    None,
    NotANumber,
    NotAJsonObject,
    NoField,          // the JSON object has no field at the height's path
    FieldNotFinite,   // ... or holds no finite number there
    NoTimeField,      // ... has no field at the time's path
    TimeUnreadable,   // ... or holds neither seconds since 1970 nor an ISO 8601 time there
};

// A payload checked without a word said: a flood of bad payloads is counted, and only the
// one that gets reported is described (DescribeBadPayload).
struct PayloadCheck {
    std::optional<double> height;  // set for a good payload
    std::optional<std::chrono::system_clock::time_point> measuredAt;  // with a time field
    PayloadProblem problem = PayloadProblem::None;
};

PayloadCheck CheckHeightPayload(std::string_view payload,
                                const std::optional<std::string>& jsonField,
                                const std::optional<std::string>& jsonTime = std::nullopt);

// Why `payload` is bad, with its start quoted: "not a number: \"x1\"". Only the first
// kQuotedPayloadBytes + 1 bytes of the payload are read.
std::string DescribeBadPayload(PayloadProblem problem, std::string_view payload,
                               const std::optional<std::string>& jsonField,
                               const std::optional<std::string>& jsonTime = std::nullopt);

struct PayloadReading {
    std::optional<double> height;  // set for a good payload
    std::optional<std::chrono::system_clock::time_point> measuredAt;  // with a time field
    std::string problem;           // for a bad one: why, with the start of the payload
};

// The check with its description, for a single payload.
PayloadReading ReadHeightPayload(std::string_view payload,
                                 const std::optional<std::string>& jsonField,
                                 const std::optional<std::string>& jsonTime = std::nullopt);

enum class Availability { Online, Offline, Unknown };

// How much of a bad payload a report quotes.
constexpr std::size_t kQuotedPayloadBytes = 40;

// The start of a payload as a report quotes it: in quotes, control bytes as '?', cut after
// kQuotedPayloadBytes.
std::string QuotedPayload(std::string_view payload);

// "online" / "offline", blanks and case aside; anything else is Unknown.
Availability ReadAvailability(std::string_view payload);

}  // namespace app
