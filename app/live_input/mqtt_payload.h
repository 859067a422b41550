// What one MQTT message means. Its payload is a height as decimal text ("37", " -2.5\n"),
// or, when a JSON field is named, a JSON object whose field at that path (keys joined by
// dots: "hook.height") holds the height as a JSON number. Anything else is a bad payload.
// The availability topic's payloads "online" and "offline" say whether the publisher is up.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app {

struct PayloadReading {
    std::optional<double> height;  // set for a good payload
    std::string problem;           // for a bad one: why, with the start of the payload
};

PayloadReading ReadHeightPayload(std::string_view payload,
                                 const std::optional<std::string>& jsonField);

enum class Availability { Online, Offline, Unknown };

// The start of a payload as a report quotes it: in quotes, control bytes as '?', cut after
// 40 bytes.
std::string QuotedPayload(std::string_view payload);

// "online" / "offline", blanks and case aside; anything else is Unknown.
Availability ReadAvailability(std::string_view payload);

}  // namespace app
