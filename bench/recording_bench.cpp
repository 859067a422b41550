// The recording's targets measured on a file of 24 hours: a height changing every 100 ms
// (864,000 rows) and 10,000 events. Verify the whole chain; export the 24 hours as CSV once
// a second; the writer's cost of one second's batch (10 heights, one commit), whose share of
// a second is the recorder's share of a core; the file's size.
#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <memory>
#include <vector>

#include "app/recorder/per_second.h"
#include "app/recorder/record_database.h"
#include "tools/log/log_report.h"

namespace {

constexpr std::int64_t kStart = 1797552000000;  // a midnight, UTC
constexpr std::int64_t kDayMs = 86400000;
constexpr int kHeights = 864000;
constexpr int kEvents = 10000;

struct DayFile {
    QTemporaryDir dir;
    std::string path;
    std::int64_t bytes = 0;
};

// Made once: rows as the writer writes them, in large batches to save the set-up's time.
DayFile& Day() {
    static DayFile* day = [] {
        auto* made = new DayFile;
        made->path = made->dir.filePath(QStringLiteral("day.sqlite")).toStdString();
        std::string error;
        auto db = recorder::RecordDatabase::Open(made->path, recorder::RecordDatabase::Mode::Write,
                                                 error);
        std::vector<recorder::Row> rows;
        int events = 0;
        for (int i = 0; i < kHeights; ++i) {
            const std::int64_t t = kStart + std::int64_t(i) * 100;
            rows.push_back(recorder::HeightRow{t, 20 + 15 * std::sin(i / 300.0), "m"});
            if (events < kEvents && i % (kHeights / kEvents) == 0) {
                rows.push_back(recorder::EventRow{t, "zone", "height", events % 2 ? "warning" : "normal",
                                                  events % 2 ? "normal" : "warning", "", 31.5, "m"});
                ++events;
            }
            if (rows.size() >= 50000) {
                db->Append(rows);
                rows.clear();
            }
        }
        db->Append(rows);
        db.reset();
        made->bytes = QFileInfo(QString::fromStdString(made->path)).size() +
                      QFileInfo(QString::fromStdString(made->path + "-wal")).size();
        return made;
    }();
    return *day;
}

void BM_VerifyDay(benchmark::State& state) {
    DayFile& day = Day();
    std::string error;
    for (auto _ : state) {
        auto db = recorder::RecordDatabase::Open(day.path, recorder::RecordDatabase::Mode::Read, error);
        benchmark::DoNotOptimize(db->Verify());
    }
    state.counters["file_MB"] = double(day.bytes) / 1e6;
}
BENCHMARK(BM_VerifyDay)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ExportDayOnceASecond(benchmark::State& state) {
    DayFile& day = Day();
    std::string error;
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto db = recorder::RecordDatabase::Open(day.path, recorder::RecordDatabase::Mode::Read, error);
        const auto changes = db->Heights(kStart, kStart + kDayMs);
        const auto boundaries = db->RunBoundaries(kStart, kStart + kDayMs);
        const auto rows = recorder::PerSecond(changes, boundaries, kStart, kStart + kDayMs - 1);
        const std::string csv = logtool::HeightsCsv(rows, recorder::TimeZoneChoice::Utc);
        bytes = csv.size();
        benchmark::DoNotOptimize(csv.data());
    }
    state.counters["csv_MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_ExportDayOnceASecond)->Unit(benchmark::kMillisecond)->Iterations(3);

// One second of the writer's work: 10 heights in one transaction, synchronous=FULL (the
// wall time includes waiting for the disk, which takes no processor).
void BM_WriteOneSecond(benchmark::State& state) {
    QTemporaryDir dir;
    std::string error;
    auto db = recorder::RecordDatabase::Open(
        dir.filePath(QStringLiteral("w.sqlite")).toStdString(), recorder::RecordDatabase::Mode::Write,
        error);
    std::int64_t t = kStart;
    std::vector<recorder::Row> rows(10);
    for (auto _ : state) {
        for (auto& row : rows) row = recorder::HeightRow{t += 100, double(t % 4000) / 100, "m"};
        db->Append(rows);
    }
    // Its time per iteration over one second is the writer's share of a core.
}
BENCHMARK(BM_WriteOneSecond)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
