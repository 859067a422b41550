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
#include <optional>
#include <string>
#include <string_view>

namespace app {

struct PayloadReading {
    std::optional<double> height;  // set for a good payload
    std::optional<std::chrono::system_clock::time_point> measuredAt;  // with a time field
    std::string problem;           // for a bad one: why, with the start of the payload
};

PayloadReading ReadHeightPayload(std::string_view payload,
                                 const std::optional<std::string>& jsonField,
                                 const std::optional<std::string>& jsonTime = std::nullopt);

enum class Availability { Online, Offline, Unknown };

// The start of a payload as a report quotes it: in quotes, control bytes as '?', cut after
// 40 bytes.
std::string QuotedPayload(std::string_view payload);

// "online" / "offline", blanks and case aside; anything else is Unknown.
Availability ReadAvailability(std::string_view payload);

}  // namespace app
