// The command-line options of the recorder:
//   --record FILE          keep what the display shows in the recording FILE (SQLite)
//   --record-days N        let rows older than N days go, oldest first (default 60)
//   --record-max-mb N      and keep the file under N MiB (default 2048)
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/recorder/retention.h"
#include "options/option_scanner.h"
#include "options/usage_error.h"

namespace app {

inline constexpr options::OptionSpec kRecordOptionSpecs[] = {
    {"--record", true}, {"--record-days", true}, {"--record-max-mb", true}};

struct RecordOptions {
    std::string path;
    recorder::RetentionRule retention;
};

// The recording `scanned` asks for, or nothing without --record. The days are a whole
// number from 1 to 3650, the size from 1 to 1048576 MiB; both only go with --record.
options::Parsed<std::optional<RecordOptions>> ReadRecordOptions(
    const options::ScannedOptions& scanned);

// Where a hoist's recording goes when a site asks for one without naming its file:
// recording-NAME.sqlite in the program's data folder (QStandardPaths::AppDataLocation, e.g.
// ~/.local/share/Liftview), the hoist's name percent-encoded so that it stays one file name.
// Touches no file; the station makes the folder as it starts the hoist.
std::string DefaultRecordPath(const std::string& hoistName);

// --replay FILE [--from T] [--speed 1|10|100]: the recording shown again instead of a source.
inline constexpr options::OptionSpec kReplayOptionSpecs[] = {
    {"--replay", true}, {"--from", true}, {"--speed", true}};

struct ReplayOptions {
    std::string path;
    std::int64_t fromMs = 0;  // 0: from the recording's start
    int speed = 1;
};

// The replay `scanned` asks for, or nothing without --replay; --from is ISO 8601 (local time
// without an offset), --speed 1, 10 or 100.
options::Parsed<std::optional<ReplayOptions>> ReadReplayOptions(
    const options::ScannedOptions& scanned);

std::string RecordOptionsHelp();

}  // namespace app
