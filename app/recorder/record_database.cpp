#include "app/recorder/record_database.h"

#include <sqlite3.h>

#include <array>

namespace recorder {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY, time_ms INTEGER NOT NULL,"
    " kind TEXT NOT NULL, subject TEXT NOT NULL, value TEXT NOT NULL, previous TEXT NOT NULL,"
    " detail TEXT NOT NULL, height REAL, unit TEXT NOT NULL, hash BLOB NOT NULL);"
    "CREATE INDEX IF NOT EXISTS events_time ON events(time_ms);"
    "CREATE TABLE IF NOT EXISTS heights(id INTEGER PRIMARY KEY, time_ms INTEGER NOT NULL,"
    " height REAL NOT NULL, unit TEXT NOT NULL, hash BLOB NOT NULL);"
    "CREATE TABLE IF NOT EXISTS anchors(id INTEGER PRIMARY KEY, time_ms INTEGER NOT NULL,"
    " tbl TEXT NOT NULL, first_id INTEGER NOT NULL, anchor BLOB NOT NULL,"
    " hash BLOB NOT NULL);";

// A prepared statement, finalised with its scope.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }

    void Bind(int i, std::int64_t v) { sqlite3_bind_int64(stmt_, i, v); }
    void Bind(int i, double v) { sqlite3_bind_double(stmt_, i, v); }
    void Bind(int i, const std::string& v) {
        sqlite3_bind_text(stmt_, i, v.data(), int(v.size()), SQLITE_TRANSIENT);
    }
    void Bind(int i, const QByteArray& v) {
        sqlite3_bind_blob(stmt_, i, v.constData(), int(v.size()), SQLITE_TRANSIENT);
    }
    void BindNull(int i) { sqlite3_bind_null(stmt_, i); }
    int Step() { return sqlite3_step(stmt_); }
    void Reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }

    std::int64_t Int(int c) const { return sqlite3_column_int64(stmt_, c); }
    double Real(int c) const { return sqlite3_column_double(stmt_, c); }
    bool IsNull(int c) const { return sqlite3_column_type(stmt_, c) == SQLITE_NULL; }
    std::string Text(int c) const {
        const auto* text = sqlite3_column_text(stmt_, c);
        return text ? std::string(reinterpret_cast<const char*>(text),
                                  std::size_t(sqlite3_column_bytes(stmt_, c)))
                    : std::string();
    }
    QByteArray Blob(int c) const {
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt_, c)),
                          sqlite3_column_bytes(stmt_, c));
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

bool IsFull(int code) {
    // A full disk, or a file at the process's size limit (EFBIG reads as an I/O error).
    const int primary = code & 0xFF;
    return primary == SQLITE_FULL || code == SQLITE_IOERR_WRITE || code == SQLITE_IOERR_FSYNC ||
           code == SQLITE_IOERR_TRUNCATE || code == SQLITE_IOERR_SHMSIZE;
}

EventRow ReadEvent(const Statement& s, int first) {
    EventRow row;
    row.timeMs = s.Int(first);
    row.kind = s.Text(first + 1);
    row.subject = s.Text(first + 2);
    row.value = s.Text(first + 3);
    row.previous = s.Text(first + 4);
    row.detail = s.Text(first + 5);
    if (!s.IsNull(first + 6)) row.height = s.Real(first + 6);
    row.unit = s.Text(first + 7);
    return row;
}

}  // namespace

std::unique_ptr<RecordDatabase> RecordDatabase::Open(const std::string& path, Mode mode,
                                                     std::string& error) {
    sqlite3* db = nullptr;
    const int flags = mode == Mode::Write ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                          : SQLITE_OPEN_READONLY;
    if (sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return nullptr;
    }
    std::unique_ptr<RecordDatabase> database(new RecordDatabase(db));
    // Another process (a reader, the tool) may hold the file for a moment.
    sqlite3_busy_timeout(db, 200);
    if (mode == Mode::Write) {
        // WAL: readers never block the writer; FULL: each commit reaches the disk, so a
        // power cut loses no more than the batch being written.
        if (!database->Exec("PRAGMA journal_mode=WAL;") ||
            !database->Exec("PRAGMA synchronous=FULL;") || !database->Exec(kSchema)) {
            error = database->Error();
            return nullptr;
        }
    }
    if (!database->LoadChainEnds()) {
        error = "not a Liftview recording (" + database->Error() + ")";
        return nullptr;
    }
    return database;
}

RecordDatabase::~RecordDatabase() { sqlite3_close(db_); }

bool RecordDatabase::Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string RecordDatabase::Error() const { return sqlite3_errmsg(db_); }

bool RecordDatabase::LoadChainEnds() {
    const std::array<std::pair<const char*, ChainEnd*>, 3> tables = {
        std::pair{"SELECT id, hash FROM events ORDER BY id DESC LIMIT 1", &events_},
        std::pair{"SELECT id, hash FROM heights ORDER BY id DESC LIMIT 1", &heights_},
        std::pair{"SELECT id, hash FROM anchors ORDER BY id DESC LIMIT 1", &anchors_}};
    for (const auto& [sql, end] : tables) {
        Statement s(db_, sql);
        if (!s) return false;
        const int step = s.Step();
        if (step == SQLITE_ROW) {
            end->lastId = s.Int(0);
            end->lastHash = s.Blob(1);
        } else if (step != SQLITE_DONE) {
            return false;
        }
    }
    return true;
}

std::optional<WriteFailure> RecordDatabase::Append(std::span<const Row> rows) {
    auto failure = [this](int code) {
        WriteFailure f{Error(), IsFull(code)};
        Exec("ROLLBACK;");
        return f;
    };
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) != SQLITE_OK)
        return WriteFailure{Error(), IsFull(sqlite3_extended_errcode(db_))};
    Statement event(db_,
                    "INSERT INTO events(id, time_ms, kind, subject, value, previous, detail,"
                    " height, unit, hash) VALUES(?,?,?,?,?,?,?,?,?,?)");
    Statement height(db_, "INSERT INTO heights(id, time_ms, height, unit, hash) VALUES(?,?,?,?,?)");
    if (!event || !height) return failure(sqlite3_extended_errcode(db_));
    // The chains go on in copies, adopted only once the transaction has committed.
    ChainEnd events = events_;
    ChainEnd heights = heights_;
    for (const Row& row : rows) {
        int code = SQLITE_DONE;
        if (const auto* e = std::get_if<EventRow>(&row)) {
            const std::int64_t id = events.lastId + 1;
            const QByteArray hash = ChainHash(events.lastHash, RowBytes(id, *e));
            event.Bind(1, id);
            event.Bind(2, e->timeMs);
            event.Bind(3, e->kind);
            event.Bind(4, e->subject);
            event.Bind(5, e->value);
            event.Bind(6, e->previous);
            event.Bind(7, e->detail);
            if (e->height)
                event.Bind(8, *e->height);
            else
                event.BindNull(8);
            event.Bind(9, e->unit);
            event.Bind(10, hash);
            code = event.Step();
            event.Reset();
            events = {id, hash};
        } else {
            const auto& h = std::get<HeightRow>(row);
            const std::int64_t id = heights.lastId + 1;
            const QByteArray hash = ChainHash(heights.lastHash, RowBytes(id, h));
            height.Bind(1, id);
            height.Bind(2, h.timeMs);
            height.Bind(3, h.height);
            height.Bind(4, h.unit);
            height.Bind(5, hash);
            code = height.Step();
            height.Reset();
            heights = {id, hash};
        }
        if (code != SQLITE_DONE) return failure(sqlite3_extended_errcode(db_));
    }
    if (sqlite3_exec(db_, "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK)
        return failure(sqlite3_extended_errcode(db_));
    events_ = events;
    heights_ = heights;
    return std::nullopt;
}

std::optional<WriteFailure> RecordDatabase::ApplyRetention(const RetentionRule& rule,
                                                           std::int64_t nowMs) {
    RecordingExtent extent;
    extent.nowMs = nowMs;
    const auto covered = Covered();
    if (!covered) return std::nullopt;
    extent.oldestMs = covered->first;
    extent.newestMs = covered->second;
    {
        Statement s(db_,
                    "SELECT (SELECT page_count FROM pragma_page_count()) -"
                    " (SELECT freelist_count FROM pragma_freelist_count()),"
                    " (SELECT page_size FROM pragma_page_size())");
        if (s && s.Step() == SQLITE_ROW) extent.bytes = s.Int(0) * s.Int(1);
    }
    const auto cut = RetentionCut(rule, extent);
    if (!cut) return std::nullopt;

    if (sqlite3_exec(db_, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) != SQLITE_OK)
        return WriteFailure{Error(), IsFull(sqlite3_extended_errcode(db_))};
    ChainEnd anchors = anchors_;
    for (const char* table : {"events", "heights"}) {
        const std::string name(table);
        // The first row kept: the first at or after the cut; rows are written in time order
        // unless the clock jumped back, and ids keep the order they were written in.
        Statement first(db_, ("SELECT min(id) FROM " + name + " WHERE time_ms >= ?").c_str());
        first.Bind(1, *cut);
        if (first.Step() != SQLITE_ROW) continue;
        const ChainEnd& end = name == "events" ? events_ : heights_;
        // Every row is older than the cut: all but the last go, so the chain keeps its end.
        const std::int64_t firstKept = first.IsNull(0) ? end.lastId : first.Int(0);
        Statement oldest(db_, ("SELECT min(id) FROM " + name).c_str());
        if (oldest.Step() != SQLITE_ROW || oldest.IsNull(0) || oldest.Int(0) >= firstKept)
            continue;
        Statement before(db_, ("SELECT hash FROM " + name + " WHERE id = ?").c_str());
        before.Bind(1, firstKept - 1);
        if (before.Step() != SQLITE_ROW) continue;
        const AnchorRow anchor{nowMs, name, firstKept, before.Blob(0)};
        const std::int64_t id = anchors.lastId + 1;
        const QByteArray hash = ChainHash(anchors.lastHash, RowBytes(id, anchor));
        Statement insert(db_,
                         "INSERT INTO anchors(id, time_ms, tbl, first_id, anchor, hash)"
                         " VALUES(?,?,?,?,?,?)");
        insert.Bind(1, id);
        insert.Bind(2, anchor.timeMs);
        insert.Bind(3, anchor.table);
        insert.Bind(4, anchor.firstId);
        insert.Bind(5, anchor.anchor);
        insert.Bind(6, hash);
        Statement remove(db_, ("DELETE FROM " + name + " WHERE id < ?").c_str());
        remove.Bind(1, firstKept);
        if (insert.Step() != SQLITE_DONE || remove.Step() != SQLITE_DONE) {
            WriteFailure f{Error(), IsFull(sqlite3_extended_errcode(db_))};
            Exec("ROLLBACK;");
            return f;
        }
        anchors = {id, hash};
    }
    if (sqlite3_exec(db_, "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        WriteFailure f{Error(), IsFull(sqlite3_extended_errcode(db_))};
        Exec("ROLLBACK;");
        return f;
    }
    anchors_ = anchors;
    return std::nullopt;
}

std::vector<EventRecord> RecordDatabase::Events(std::int64_t fromMs, std::int64_t toMs) {
    std::vector<EventRecord> events;
    Statement s(db_,
                "SELECT id, time_ms, kind, subject, value, previous, detail, height, unit"
                " FROM events WHERE time_ms BETWEEN ? AND ? ORDER BY id");
    s.Bind(1, fromMs);
    s.Bind(2, toMs);
    while (s.Step() == SQLITE_ROW) events.push_back({s.Int(0), ReadEvent(s, 1)});
    return events;
}

std::vector<HeightRow> RecordDatabase::Heights(std::int64_t fromMs, std::int64_t toMs) {
    std::vector<HeightRow> heights;
    Statement before(db_,
                     "SELECT time_ms, height, unit FROM heights WHERE time_ms < ?"
                     " ORDER BY id DESC LIMIT 1");
    before.Bind(1, fromMs);
    if (before.Step() == SQLITE_ROW)
        heights.push_back({before.Int(0), before.Real(1), before.Text(2)});
    Statement s(db_,
                "SELECT time_ms, height, unit FROM heights WHERE time_ms BETWEEN ? AND ?"
                " ORDER BY id");
    s.Bind(1, fromMs);
    s.Bind(2, toMs);
    while (s.Step() == SQLITE_ROW) heights.push_back({s.Int(0), s.Real(1), s.Text(2)});
    return heights;
}

std::vector<std::int64_t> RecordDatabase::RunBoundaries(std::int64_t fromMs, std::int64_t toMs) {
    std::vector<std::int64_t> times;
    Statement s(db_,
                "SELECT time_ms FROM events WHERE kind IN ('start', 'stop') AND time_ms <= ?"
                " AND id >= coalesce((SELECT max(id) FROM events WHERE kind IN ('start','stop')"
                " AND time_ms < ?), 0) ORDER BY id");
    s.Bind(1, toMs);
    s.Bind(2, fromMs);
    while (s.Step() == SQLITE_ROW) times.push_back(s.Int(0));
    return times;
}

std::optional<std::pair<std::int64_t, std::int64_t>> RecordDatabase::Covered() {
    Statement s(db_,
                "SELECT min(t0), max(t1) FROM (SELECT min(time_ms) AS t0, max(time_ms) AS t1"
                " FROM events UNION ALL SELECT min(time_ms), max(time_ms) FROM heights)");
    if (s.Step() != SQLITE_ROW || s.IsNull(0)) return std::nullopt;
    return std::pair{s.Int(0), s.Int(1)};
}

std::optional<ChainBreak> RecordDatabase::Verify() {
    // The anchors first: each names where its table's chain begins after a cut.
    struct Start {
        std::int64_t firstId = 1;
        QByteArray previous;
        bool anchored = false;  // retention has cut the table: its last row always stays
    };
    Start events;
    Start heights;
    {
        Statement s(db_, "SELECT id, time_ms, tbl, first_id, anchor, hash FROM anchors ORDER BY id");
        std::int64_t expected = 1;
        QByteArray previous;
        while (s.Step() == SQLITE_ROW) {
            const std::int64_t id = s.Int(0);
            const AnchorRow anchor{s.Int(1), s.Text(2), s.Int(3), s.Blob(4)};
            if (id != expected)
                return ChainBreak{"anchors", id, "the row before it is missing"};
            if (ChainHash(previous, RowBytes(id, anchor)) != s.Blob(5))
                return ChainBreak{"anchors", id, "its hash does not match its contents"};
            previous = s.Blob(5);
            ++expected;
            Start& start = anchor.table == "events" ? events : heights;
            start = {anchor.firstId, anchor.anchor, true};
        }
    }
    auto check = [this](const char* table, const Start& start,
                        const char* sql) -> std::optional<ChainBreak> {
        Statement s(db_, sql);
        std::int64_t expected = start.firstId;
        QByteArray previous = start.previous;
        while (s.Step() == SQLITE_ROW) {
            const std::int64_t id = s.Int(0);
            QByteArray bytes;
            if (std::string(table) == "events")
                bytes = RowBytes(id, ReadEvent(s, 1));
            else
                bytes = RowBytes(id, HeightRow{s.Int(1), s.Real(2), s.Text(3)});
            const QByteArray stored = s.Blob(sqlite3_column_count(s.get()) - 1);
            if (id != expected)
                return ChainBreak{table, id,
                                  id > expected ? "the row before it is missing"
                                                : "it stands before the chain's first row"};
            if (ChainHash(previous, bytes) != stored)
                return ChainBreak{table, id, "its hash does not match its contents"};
            previous = stored;
            ++expected;
        }
        if (start.anchored && expected == start.firstId)
            return ChainBreak{table, start.firstId, "the first row kept is missing"};
        return std::nullopt;
    };
    if (auto broken = check("events", events,
                            "SELECT id, time_ms, kind, subject, value, previous, detail, height,"
                            " unit, hash FROM events ORDER BY id"))
        return broken;
    return check("heights", heights, "SELECT id, time_ms, height, unit, hash FROM heights ORDER BY id");
}

}  // namespace recorder
