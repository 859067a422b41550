// Times as a recording keeps them (UTC milliseconds since 1970) and as people read and
// write them (ISO 8601).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace recorder {

enum class TimeZoneChoice { Utc, Local };

// "2026-12-18T09:53:58.123Z" (UTC) or "2026-12-18T17:53:58.123+08:00" (local, its offset).
std::string IsoTime(std::int64_t timeMs, TimeZoneChoice zone);

// An ISO 8601 date and time, with or without milliseconds, with "Z" or an offset; one
// without either is read in `zone`. A date alone is its midnight. Nothing for other text.
std::optional<std::int64_t> ParseIsoTime(const std::string& text, TimeZoneChoice zone);

// The monotonic clock in milliseconds: what replay and clock-jump detection measure against.
std::int64_t MonotonicMs();

// Whether the wall clock has jumped against the monotonic clock: given their difference
// (wall minus monotonic, in ms) when last seen and now, the jump when it is more than
// `thresholdMs` either way.
std::optional<std::int64_t> ClockJump(std::int64_t offsetBeforeMs, std::int64_t offsetNowMs,
                                      std::int64_t thresholdMs = 2000);

}  // namespace recorder
