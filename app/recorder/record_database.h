// A recording on disk: an SQLite database in WAL mode with the tables events, heights and
// anchors, each row chained to the one before it by its hash (app/recorder/record_rows.h).
// One object per thread that uses it; the writer thread appends, the log tool reads.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "app/recorder/record_rows.h"
#include "app/recorder/retention.h"

struct sqlite3;

namespace recorder {

using Row = std::variant<EventRow, HeightRow>;

// Why a write did not happen, in a few words, and whether the disk was full (or the file
// over its size limit): what the notice on screen tells apart from a locked file.
struct WriteFailure {
    std::string text;
    bool full = false;
};

// The first row whose chain does not hold, or nothing when every table is intact.
struct ChainBreak {
    std::string table;
    std::int64_t id = 0;
    std::string why;
};

struct EventRecord {
    std::int64_t id = 0;
    EventRow row;
};

class RecordDatabase {
public:
    enum class Mode { Write, Read };
    // Opens (in Write mode creating) the recording at `path`; nothing and `error` set when it
    // cannot be opened or is not a recording.
    static std::unique_ptr<RecordDatabase> Open(const std::string& path, Mode mode,
                                                std::string& error);
    ~RecordDatabase();
    RecordDatabase(const RecordDatabase&) = delete;
    RecordDatabase& operator=(const RecordDatabase&) = delete;

    // Appends `rows` in one transaction, each chained to the table's last row. On failure
    // nothing of them is kept and the chains stand where they were.
    std::optional<WriteFailure> Append(std::span<const Row> rows);
    // Lets rows go oldest first as `rule` says at `nowMs`, recording an anchor for each
    // table cut so that the chain stays checkable from its first kept row.
    std::optional<WriteFailure> ApplyRetention(const RetentionRule& rule, std::int64_t nowMs);

    // The events from `fromMs` to `toMs` (both included), in the order written.
    std::vector<EventRecord> Events(std::int64_t fromMs, std::int64_t toMs);
    // The height changes from `fromMs` to `toMs`, preceded by the last one before `fromMs`.
    std::vector<HeightRow> Heights(std::int64_t fromMs, std::int64_t toMs);
    // The times of the program's starts and stops from before `fromMs` to `toMs`.
    std::vector<std::int64_t> RunBoundaries(std::int64_t fromMs, std::int64_t toMs);
    // The first and last row time of both tables; nothing when the recording is empty.
    std::optional<std::pair<std::int64_t, std::int64_t>> Covered();

    // Every table checked from its first kept row (or its anchor) to its last.
    std::optional<ChainBreak> Verify();

private:
    explicit RecordDatabase(sqlite3* db) : db_(db) {}
    bool Exec(const char* sql);
    bool LoadChainEnds();
    std::string Error() const;

    struct ChainEnd {
        std::int64_t lastId = 0;
        QByteArray lastHash;
    };
    sqlite3* db_;
    ChainEnd events_;
    ChainEnd heights_;
    ChainEnd anchors_;
};

}  // namespace recorder
