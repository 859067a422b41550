// liftview-log: checks, exports and summarises a recording of liftview --record.
#include <QFile>
#include <cstdio>
#include <string>
#include <vector>

#include "app/recorder/per_second.h"
#include "app/recorder/record_database.h"
#include "options/program_info.h"
#include "tools/log/log_args.h"
#include "tools/log/log_report.h"

namespace {

constexpr int kBrokenExitCode = 1;
constexpr int kFileExitCode = 3;

int Export(recorder::RecordDatabase& db, const logtool::LogArgs& args) {
    std::vector<recorder::EventRecord> events;
    std::vector<recorder::HeightRow> perSecond;
    if (args.tables != logtool::LogArgs::Tables::Heights)
        events = db.Events(args.fromMs, args.toMs);
    if (args.tables != logtool::LogArgs::Tables::Events) {
        const auto changes = db.Heights(args.fromMs, args.toMs);
        const auto boundaries = db.RunBoundaries(args.fromMs, args.toMs);
        // Not past the recording's last row: a program killed then showed nothing after.
        std::int64_t to = args.toMs;
        if (const auto covered = db.Covered()) to = std::min(to, covered->second);
        perSecond = recorder::PerSecond(changes, boundaries, args.fromMs, to);
    }
    std::string csv;
    switch (args.tables) {
        case logtool::LogArgs::Tables::Events: csv = logtool::EventsCsv(events, args.zone); break;
        case logtool::LogArgs::Tables::Heights: csv = logtool::HeightsCsv(perSecond, args.zone); break;
        case logtool::LogArgs::Tables::Both:
            csv = logtool::CombinedCsv(events, perSecond, args.zone);
            break;
    }
    if (!args.output) {
        std::fwrite(csv.data(), 1, csv.size(), stdout);
        return std::fflush(stdout) == 0 ? 0 : kFileExitCode;
    }
    QFile out(QString::fromStdString(*args.output));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        out.write(csv.data(), qint64(csv.size())) != qint64(csv.size()) || !out.flush()) {
        std::fprintf(stderr, "liftview-log: cannot write %s: %s\n", args.output->c_str(),
                     out.errorString().toLocal8Bit().constData());
        return kFileExitCode;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> argList(argv + 1, argv + argc);
    const auto args = logtool::ReadLogArgs(argList);
    if (!args) {
        std::fprintf(stderr, "liftview-log: %s\n%s", args.error().message.c_str(),
                     logtool::LogUsage().c_str());
        return options::kUsageExitCode;
    }
    using Command = logtool::LogArgs::Command;
    if (args->command == Command::Help) {
        std::fputs(logtool::LogUsage().c_str(), stdout);
        return 0;
    }
    if (args->command == Command::Version) {
        std::fputs(options::VersionLine("liftview-log").c_str(), stdout);
        return 0;
    }
    if (!QFile::exists(QString::fromStdString(args->file))) {
        std::fprintf(stderr, "liftview-log: %s: no such file\n", args->file.c_str());
        return kFileExitCode;
    }
    std::string error;
    const auto db =
        recorder::RecordDatabase::Open(args->file, recorder::RecordDatabase::Mode::Read, error);
    if (!db) {
        std::fprintf(stderr, "liftview-log: %s: %s\n", args->file.c_str(), error.c_str());
        return kFileExitCode;
    }
    switch (args->command) {
        case Command::Verify:
            if (const auto broken = db->Verify()) {
                std::printf("%s: broken at %s row %lld: %s\n", args->file.c_str(),
                            broken->table.c_str(), static_cast<long long>(broken->id),
                            broken->why.c_str());
                return kBrokenExitCode;
            }
            std::printf("%s: intact\n", args->file.c_str());
            return 0;
        case Command::Export: return Export(*db, *args);
        case Command::Summary: {
            const auto covered = db->Covered();
            if (!covered) {
                std::printf("%s: empty recording\n", args->file.c_str());
                return 0;
            }
            const auto events = db->Events(covered->first, covered->second);
            const auto heights = db->Heights(covered->first, covered->second);
            const auto summary = logtool::Summarise(events, std::int64_t(heights.size()),
                                                    covered->first, covered->second);
            std::fputs(logtool::SummaryText(summary, args->zone).c_str(), stdout);
            return 0;
        }
        default: return 0;
    }
}
