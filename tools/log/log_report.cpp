#include "tools/log/log_report.h"

#include <array>
#include <optional>

namespace logtool {

std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string CsvLine(std::span<const std::string> fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) line += ',';
        line += CsvField(fields[i]);
    }
    return line + "\r\n";
}

namespace {

std::array<std::string, 8> EventFields(const recorder::EventRow& e,
                                       recorder::TimeZoneChoice zone) {
    return {recorder::IsoTime(e.timeMs, zone), e.kind,     e.subject, e.value, e.previous,
            e.detail, e.height ? recorder::HeightText(*e.height) : "", e.unit};
}

}  // namespace

std::string EventsCsv(std::span<const recorder::EventRecord> events,
                      recorder::TimeZoneChoice zone) {
    const std::array<std::string, 8> header = {"time",     "kind",   "subject", "value",
                                               "previous", "detail", "height",  "unit"};
    std::string csv = CsvLine(header);
    for (const auto& event : events) csv += CsvLine(EventFields(event.row, zone));
    return csv;
}

std::string HeightsCsv(std::span<const recorder::HeightRow> heights,
                       recorder::TimeZoneChoice zone) {
    const std::array<std::string, 3> header = {"time", "height", "unit"};
    std::string csv = CsvLine(header);
    for (const auto& h : heights) {
        const std::array<std::string, 3> fields = {recorder::IsoTime(h.timeMs, zone),
                                                   recorder::HeightText(h.height), h.unit};
        csv += CsvLine(fields);
    }
    return csv;
}

std::string CombinedCsv(std::span<const recorder::EventRecord> events,
                        std::span<const recorder::HeightRow> heights,
                        recorder::TimeZoneChoice zone) {
    const std::array<std::string, 9> header = {"time",     "record", "kind",
                                               "subject",  "value",  "previous",
                                               "detail",   "height", "unit"};
    std::string csv = CsvLine(header);
    std::size_t e = 0;
    std::size_t h = 0;
    while (e < events.size() || h < heights.size()) {
        if (e < events.size() && (h == heights.size() || events[e].row.timeMs <= heights[h].timeMs)) {
            const auto f = EventFields(events[e++].row, zone);
            const std::array<std::string, 9> fields = {f[0], "event", f[1], f[2], f[3],
                                                       f[4], f[5],    f[6], f[7]};
            csv += CsvLine(fields);
        } else {
            const auto& row = heights[h++];
            const std::array<std::string, 9> fields = {
                recorder::IsoTime(row.timeMs, zone), "height", "", "", "", "", "",
                recorder::HeightText(row.height), row.unit};
            csv += CsvLine(fields);
        }
    }
    return csv;
}

Summary Summarise(std::span<const recorder::EventRecord> events, std::int64_t heightRows,
                  std::int64_t fromMs, std::int64_t toMs) {
    Summary summary;
    summary.fromMs = fromMs;
    summary.toMs = toMs;
    summary.heightRows = heightRows;
    bool lost = false;
    std::int64_t lostSince = 0;
    auto endLost = [&](std::int64_t at) {
        if (lost && at - lostSince > summary.longestLostMs) {
            summary.longestLostMs = at - lostSince;
            summary.longestLostFromMs = lostSince;
        }
        lost = false;
    };
    for (const auto& [id, e] : events) {
        // States, zones, alarms and the recording's health by what they became; the rest
        // (start, stop, settings, clock) by kind.
        const bool byValue = e.kind == "state" || e.kind == "zone" || e.kind == "alarm" ||
                             e.kind == "recording";
        ++summary.eventCounts[byValue ? e.kind + " " + e.value : e.kind];
        if (e.kind == "alarm" && e.value == "raised") ++summary.alarmsRaised[e.subject];
        if (e.kind == "start" || e.kind == "stop") endLost(e.timeMs);
        if (e.kind == "state") {
            if (e.value == "lost") {
                if (!lost) lostSince = e.timeMs;
                lost = true;
            } else {
                endLost(e.timeMs);
            }
        }
    }
    endLost(toMs);
    return summary;
}

std::string SummaryText(const Summary& s, recorder::TimeZoneChoice zone) {
    std::string text = "covered: " + recorder::IsoTime(s.fromMs, zone) + " to " +
                       recorder::IsoTime(s.toMs, zone) + "\n";
    text += "height changes: " + std::to_string(s.heightRows) + "\n";
    text += "events:\n";
    for (const auto& [what, count] : s.eventCounts)
        text += "  " + what + ": " + std::to_string(count) + "\n";
    text += "alarms raised:";
    if (s.alarmsRaised.empty()) text += " none";
    text += "\n";
    for (const auto& [kind, count] : s.alarmsRaised)
        text += "  " + kind + ": " + std::to_string(count) + "\n";
    if (s.longestLostMs > 0)
        text += "longest lost period: " + recorder::HeightText(double(s.longestLostMs) / 1000) +
                " s from " + recorder::IsoTime(s.longestLostFromMs, zone) + "\n";
    else
        text += "longest lost period: none\n";
    return text;
}

}  // namespace logtool
