// A recording on disk: rows written are read back, the chain finds the first row that was
// edited, deleted or inserted, retention keeps the chain checkable, and the writer thread
// puts what it is handed on disk.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QTemporaryDir>
#include <functional>
#include <string>
#include <vector>

#include "app/recorder/record_database.h"
#include "app/recorder/record_writer.h"

namespace {

using recorder::EventRow;
using recorder::HeightRow;
using recorder::RecordDatabase;

// Three events and five heights, a second apart, from `base` on.
std::vector<recorder::Row> SomeRows(std::int64_t base = 0) {
    std::vector<recorder::Row> rows;
    rows.push_back(EventRow{base + 1000, "start", "liftview", "1.0", "", "", std::nullopt, "m"});
    for (int i = 0; i < 5; ++i) rows.push_back(HeightRow{base + 2000 + i * 1000, 10.0 + i, "m"});
    rows.push_back(EventRow{base + 4500, "state", "reading", "lost", "live", "连接中断", 12, "m"});
    rows.push_back(EventRow{base + 8000, "stop", "liftview", "", "", "", 14, "m"});
    return rows;
}

class RecordDatabaseTest : public ::testing::Test {
protected:
    std::string Path() const { return dir_.filePath(QStringLiteral("r.db")).toStdString(); }

    std::unique_ptr<RecordDatabase> Open(RecordDatabase::Mode mode = RecordDatabase::Mode::Write) {
        std::string error;
        auto db = RecordDatabase::Open(Path(), mode, error);
        EXPECT_TRUE(db) << error;
        return db;
    }

    // Runs `sql` on the file as someone with a plain SQLite client would.
    void Tamper(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(Path().c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }

    QTemporaryDir dir_;
};

TEST_F(RecordDatabaseTest, RowsComeBackAsWrittenAndTheChainHolds) {
    const auto rows = SomeRows();
    {
        auto db = Open();
        // In two batches, the second chained onto the first across a reopen.
        ASSERT_FALSE(db->Append(std::span(rows).first(3)));
    }
    auto db = Open();
    ASSERT_FALSE(db->Append(std::span(rows).subspan(3)));
    EXPECT_FALSE(db->Verify());
    const auto events = db->Events(0, 10000);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1].row, std::get<EventRow>(rows[6]));
    EXPECT_EQ(events[2].id, 3);
    // Heights in a range start with the one in force at its start.
    const auto heights = db->Heights(3500, 5000);
    ASSERT_EQ(heights.size(), 3u);
    EXPECT_EQ(heights[0], (HeightRow{3000, 11, "m"}));
    EXPECT_EQ(heights[2], (HeightRow{5000, 13, "m"}));
    EXPECT_EQ(db->Covered(), (std::pair<std::int64_t, std::int64_t>{1000, 8000}));
    EXPECT_EQ(db->RunBoundaries(3000, 9000), (std::vector<std::int64_t>{1000, 8000}));
}

TEST_F(RecordDatabaseTest, VerifyNamesTheFirstBrokenRow) {
    struct Case {
        const char* what;
        std::string sql;
        const char* table;
        std::int64_t id;
    };
    const Case cases[] = {
        {"a height edited", "UPDATE heights SET height = 99 WHERE id = 3", "heights", 3},
        {"an event's words edited", "UPDATE events SET detail = '' WHERE id = 2", "events", 2},
        {"a row deleted", "DELETE FROM heights WHERE id = 2", "heights", 3},
        {"the first row deleted", "DELETE FROM events WHERE id = 1", "events", 2},
        {"a row inserted at the end",
         "INSERT INTO heights(id, time_ms, height, unit, hash)"
         " SELECT 6, 2500, 10.5, 'm', hash FROM heights WHERE id = 5",
         "heights", 6},
        {"a row moved in between",
         "UPDATE heights SET id = 7 WHERE id = 5; UPDATE heights SET id = 5 WHERE id = 4;"
         " UPDATE heights SET id = 4 WHERE id = 7",
         "heights", 4},
        // The edit, with its hash made again from the row alone, without the chain.
        {"the hash column rewritten",
         "UPDATE heights SET height = 20, hash = X'" +
             recorder::ChainHash({}, recorder::RowBytes(3, HeightRow{4000, 20, "m"}))
                 .toHex()
                 .toStdString() +
             "' WHERE id = 3",
         "heights", 3},
        {"every hash replaced", "UPDATE events SET hash = randomblob(16)", "events", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(QString::fromStdString(Path()));
        {
            auto db = Open();
            ASSERT_FALSE(db->Append(SomeRows()));
        }
        Tamper(c.sql);
        auto db = Open(RecordDatabase::Mode::Read);
        const auto broken = db->Verify();
        ASSERT_TRUE(broken);
        EXPECT_EQ(broken->table, c.table);
        EXPECT_EQ(broken->id, c.id) << broken->why;
    }
}

TEST_F(RecordDatabaseTest, RetentionKeepsTheChainCheckableFromTheOldestRowKept) {
    constexpr std::int64_t kDay = 86400000;
    {
        auto db = Open();
        std::vector<recorder::Row> rows;
        for (int day = 0; day < 10; ++day) {
            rows.push_back(EventRow{day * kDay, "start", "liftview", "1", "", "", {}, "m"});
            rows.push_back(HeightRow{day * kDay + 1, double(day), "m"});
        }
        ASSERT_FALSE(db->Append(rows));
        ASSERT_FALSE(db->ApplyRetention({3, 0}, 10 * kDay));
        EXPECT_FALSE(db->Verify());
        EXPECT_EQ(db->Events(0, 10 * kDay).size(), 3u);
        // A second cut later chains its anchor onto the first.
        ASSERT_FALSE(db->Append(std::vector<recorder::Row>{HeightRow{11 * kDay, 11, "m"}}));
        ASSERT_FALSE(db->ApplyRetention({1, 0}, 12 * kDay));
        EXPECT_FALSE(db->Verify());
        EXPECT_EQ(db->Heights(0, 12 * kDay).size(), 1u);
    }
    // The first kept row deleted, or an anchor moved to hide a deletion: both found.
    const std::string original = Path() + ".kept";
    ASSERT_TRUE(QFile::copy(QString::fromStdString(Path()), QString::fromStdString(original)));
    Tamper("DELETE FROM events WHERE id = (SELECT min(id) FROM events)");
    auto broken = Open(RecordDatabase::Mode::Read)->Verify();
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->table, "events");
    QFile::remove(QString::fromStdString(Path()));
    QFile::copy(QString::fromStdString(original), QString::fromStdString(Path()));
    Tamper("UPDATE anchors SET first_id = first_id + 1 WHERE id = 1");
    broken = Open(RecordDatabase::Mode::Read)->Verify();
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->table, "anchors");
    EXPECT_EQ(broken->id, 1);
}

TEST_F(RecordDatabaseTest, TheWriterPutsEverythingHandedOverOnDiskAndTellsWhenItCannot) {
    std::vector<recorder::WriterStatus> statuses;
    const std::int64_t base = recorder::NowMs() - 10000;
    {
        recorder::RecordWriter writer({Path(), {}},
                                      [&](const recorder::WriterStatus& s) { statuses.push_back(s); });
        // Rows of today: retention, which runs after the first write, keeps them all.
        for (const auto& row : SomeRows(base)) writer.Post(row);
    }
    EXPECT_TRUE(statuses.empty());
    auto db = Open(RecordDatabase::Mode::Read);
    EXPECT_FALSE(db->Verify());
    EXPECT_EQ(db->Events(base, base + 10000).size(), 3u);
    EXPECT_EQ(db->Heights(base, base + 10000).size(), 5u);

    // A file that cannot be made (its folder is missing): told once, never a crash.
    {
        recorder::RecordWriter writer({dir_.filePath(QStringLiteral("no/such/r.db")).toStdString(), {}},
                                      [&](const recorder::WriterStatus& s) { statuses.push_back(s); });
        writer.Post(SomeRows()[0]);
    }
    ASSERT_EQ(statuses.size(), 1u);
    EXPECT_TRUE(statuses[0].failing);
    EXPECT_FALSE(statuses[0].full);
}

}  // namespace
