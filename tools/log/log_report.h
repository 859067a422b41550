// What liftview-log prints, as plain functions over rows: CSV (RFC 4180) and the summary.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "app/recorder/record_database.h"
#include "app/recorder/record_time.h"

namespace logtool {

// One field as RFC 4180 writes it: quoted when it holds a comma, a quote or a line break,
// its quotes doubled.
std::string CsvField(const std::string& text);
// Fields joined by commas, ended by CRLF.
std::string CsvLine(std::span<const std::string> fields);

std::string EventsCsv(std::span<const recorder::EventRecord> events,
                      recorder::TimeZoneChoice zone);
std::string HeightsCsv(std::span<const recorder::HeightRow> heights,
                       recorder::TimeZoneChoice zone);
// Events and heights in one table, in time order (events first at the same millisecond).
std::string CombinedCsv(std::span<const recorder::EventRecord> events,
                        std::span<const recorder::HeightRow> heights,
                        recorder::TimeZoneChoice zone);

struct Summary {
    std::int64_t fromMs = 0;
    std::int64_t toMs = 0;
    // "state lost", "zone limit", "alarm raised", "recording failed"; "start", "setting", ...
    std::map<std::string, int> eventCounts;
    std::map<std::string, int> alarmsRaised;  // by the alarm's kind
    std::int64_t longestLostMs = 0;
    std::int64_t longestLostFromMs = 0;
    std::int64_t heightRows = 0;
};

// The summary of `events` over the covered time; a lost period ends with the next state, a
// start or a stop, and one still open ends at `toMs`.
Summary Summarise(std::span<const recorder::EventRecord> events, std::int64_t heightRows,
                  std::int64_t fromMs, std::int64_t toMs);
std::string SummaryText(const Summary& summary, recorder::TimeZoneChoice zone);

}  // namespace logtool
