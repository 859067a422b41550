// How much of a recording retention lets go: oldest first, everything older than the kept
// days, and more when the file is over its size cap.
#pragma once

#include <cstdint>
#include <optional>

namespace recorder {

struct RetentionRule {
    int days = 60;
    std::int64_t maxBytes = std::int64_t(2048) * 1024 * 1024;
};

struct RecordingExtent {
    std::int64_t nowMs = 0;
    std::int64_t oldestMs = 0;  // the oldest row's time
    std::int64_t newestMs = 0;  // the newest row's time
    std::int64_t bytes = 0;     // the data in use (pages not free)
};

// The time before which rows go, or nothing when all stay. Over the cap, the cut goes far
// enough into the covered time that, rows being spread evenly, what stays fills at most
// nine tenths of the cap: the next cut then comes after a while, not at every write.
std::optional<std::int64_t> RetentionCut(const RetentionRule& rule, const RecordingExtent& now);

}  // namespace recorder
