// What the display showed at a moment of a recording: the height, the reading's state and
// its reason, the zone, the alarms, and the settings in force (the gauge's range, unit,
// caption, limits). Replay and the render tool draw from it.
#pragma once

#include <cstdint>
#include <climits>
#include <map>
#include <optional>
#include <span>
#include <string>

#include "app/recorder/record_database.h"

namespace recorder {

struct ShownAt {
    bool running = false;  // within a run of the program (after its start, before its stop)
    std::optional<double> height;
    std::int64_t heightMs = 0;  // when that height came
    std::string unit;
    std::string state = "waiting";  // waiting, live, stale, lost
    std::string reason;             // of a lost reading
    std::string zone;               // normal, warning, limit; empty before the first height
    std::map<std::string, std::string> settings;  // by the option's name
    std::map<std::string, std::string> alarms;    // kind -> active, acknowledged or cleared
    bool silenced = false;
};

// The display at `atMs`: every event and height at or before it, in time order (events
// first at the same millisecond). A start begins afresh; a stop ends the run, keeping what
// it showed last.
ShownAt ShowAt(std::span<const EventRecord> events, std::span<const HeightRow> heights,
               std::int64_t atMs);

// The same, going on from where the last call stood when time moves forward (a replay
// playing), and from the start when it moves back (a seek back).
class ShowCursor {
public:
    const ShownAt& MoveTo(std::span<const EventRecord> events, std::span<const HeightRow> heights,
                          std::int64_t atMs);

private:
    ShownAt shown_;
    std::size_t event_ = 0;
    std::size_t height_ = 0;
    std::int64_t atMs_ = INT64_MIN;
};

}  // namespace recorder
