#include "app/recorder/shown_at.h"

namespace recorder {
namespace {

void Apply(ShownAt& shown, const EventRow& e) {
    if (e.kind == "start") {
        shown = ShownAt{};
        shown.running = true;
        shown.unit = e.unit;
    } else if (e.kind == "stop") {
        shown.running = false;
    } else if (e.kind == "setting") {
        shown.settings[e.subject] = e.value;
        if (e.subject == "unit") shown.unit = e.value;
    } else if (e.kind == "state") {
        shown.state = e.value;
        shown.reason = e.value == "lost" ? e.detail : "";
    } else if (e.kind == "zone") {
        shown.zone = e.value;
    } else if (e.kind == "alarm") {
        if (e.subject == "sound") {
            shown.silenced = e.value == "silenced";
            return;
        }
        // An acknowledged cleared alarm, or a cleared acknowledged one, is gone.
        const bool gone = (e.value == "acknowledged" && e.previous == "cleared-unacknowledged") ||
                          (e.value == "cleared" && e.previous == "active-acknowledged");
        if (gone)
            shown.alarms.erase(e.subject);
        else
            shown.alarms[e.subject] = e.value == "raised" ? "active" : e.value;
        // A new alarm sounds again.
        if (e.value == "raised") shown.silenced = false;
    }
}

}  // namespace

ShownAt ShowAt(std::span<const EventRecord> events, std::span<const HeightRow> heights,
               std::int64_t atMs) {
    ShowCursor cursor;
    return cursor.MoveTo(events, heights, atMs);
}

const ShownAt& ShowCursor::MoveTo(std::span<const EventRecord> events,
                                  std::span<const HeightRow> heights, std::int64_t atMs) {
    if (atMs < atMs_) *this = ShowCursor{};
    atMs_ = atMs;
    ShownAt& shown = shown_;
    std::size_t& e = event_;
    std::size_t& h = height_;
    while (true) {
        const bool event = e < events.size() && events[e].row.timeMs <= atMs;
        const bool height = h < heights.size() && heights[h].timeMs <= atMs;
        if (event && (!height || events[e].row.timeMs <= heights[h].timeMs)) {
            Apply(shown, events[e++].row);
        } else if (height) {
            shown.height = heights[h].height;
            shown.heightMs = heights[h].timeMs;
            shown.unit = heights[h].unit;
            ++h;
        } else {
            break;
        }
    }
    return shown_;
}

}  // namespace recorder
