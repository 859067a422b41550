#include "app/recorder/record_options.h"

#include <QDir>
#include <QStandardPaths>
#include <QUrl>
#include <cmath>

#include "app/recorder/record_time.h"
#include "options/decimal_number.h"

namespace app {
namespace {

options::Parsed<long long> WholeNumber(const char* option, const std::string& text, long long low,
                                       long long high, const char* what) {
    const auto number = options::ParseFiniteNumber(option, text);
    if (!number || *number != std::floor(*number) || *number < double(low) ||
        *number > double(high))
        return options::UsageError{option, std::string(option) + ": '" + text + "' is not " +
                                               what + " from " + std::to_string(low) + " to " +
                                               std::to_string(high)};
    return static_cast<long long>(*number);
}

}  // namespace

options::Parsed<std::optional<RecordOptions>> ReadRecordOptions(
    const options::ScannedOptions& scanned) {
    const std::string* path = scanned.Value("--record");
    if (!path) {
        for (const char* name : {"--record-days", "--record-max-mb"})
            if (scanned.Has(name))
                return options::UsageError{name, std::string(name) + ": only goes with --record"};
        return std::optional<RecordOptions>();
    }
    if (path->empty()) return options::UsageError{"--record", "--record: needs a file"};
    RecordOptions record;
    record.path = *path;
    if (const std::string* days = scanned.Value("--record-days")) {
        const auto n = WholeNumber("--record-days", *days, 1, 3650, "a number of days");
        if (!n) return n.error();
        record.retention.days = int(*n);
    }
    if (const std::string* size = scanned.Value("--record-max-mb")) {
        const auto n = WholeNumber("--record-max-mb", *size, 1, 1048576, "a size in MiB");
        if (!n) return n.error();
        record.retention.maxBytes = *n * 1024 * 1024;
    }
    return std::optional<RecordOptions>(record);
}

options::Parsed<std::optional<ReplayOptions>> ReadReplayOptions(
    const options::ScannedOptions& scanned) {
    const std::string* path = scanned.Value("--replay");
    if (!path) {
        for (const char* name : {"--from", "--speed"})
            if (scanned.Has(name))
                return options::UsageError{name, std::string(name) + ": only goes with --replay"};
        return std::optional<ReplayOptions>();
    }
    if (path->empty()) return options::UsageError{"--replay", "--replay: needs a recording"};
    // A replay shows a recording: it reads no source and records nothing.
    for (const char* name : {"--input", "--record"})
        if (scanned.Has(name))
            return options::UsageError{name, std::string(name) + ": does not go with --replay"};
    ReplayOptions replay;
    replay.path = *path;
    if (const std::string* from = scanned.Value("--from")) {
        const auto time = recorder::ParseIsoTime(*from, recorder::TimeZoneChoice::Local);
        if (!time)
            return options::UsageError{"--from", "--from: '" + *from +
                                                     "' is not an ISO 8601 date and time"};
        replay.fromMs = *time;
    }
    if (const std::string* speed = scanned.Value("--speed")) {
        if (*speed != "1" && *speed != "10" && *speed != "100")
            return options::UsageError{"--speed", "--speed: '" + *speed + "' is not 1, 10 or 100"};
        replay.speed = std::stoi(*speed);
    }
    return std::optional<ReplayOptions>(replay);
}

std::string DefaultRecordPath(const std::string& hoistName) {
    // Before the application object exists its name is not set: the folder is named here.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (folder.isEmpty()) folder = QDir::homePath() + QStringLiteral("/.local/share");
    const QByteArray name = QUrl::toPercentEncoding(QString::fromStdString(hoistName));
    return (folder + QStringLiteral("/Liftview/recording-") + QString::fromLatin1(name) +
            QStringLiteral(".sqlite"))
        .toStdString();
}

std::string RecordOptionsHelp() {
    return "  --record FILE  keep what the gauge shows (states, zones, alarms, settings and the\n"
           "                 heights as they change) in the SQLite recording FILE; read it\n"
           "                 with liftview-log\n"
           "  --record-days N\n"
           "                 let recorded rows older than N days go, oldest first (default 60)\n"
           "  --record-max-mb N\n"
           "                 and keep the recording under N MiB (default 2048)\n"
           "  --replay FILE  show the recording FILE again instead of a source, marked\n"
           "                 \"回放\" with the recorded time; nothing is recorded. Keys: Space\n"
           "                 pauses, Left/Right seek 10 s, Down/Up one minute, 1/2/3 run at\n"
           "                 1x/10x/100x, Home goes back to the start\n"
           "  --from T       begin the replay at T (ISO 8601, local time without an offset)\n"
           "  --speed N      replay at N times real time: 1 (default), 10 or 100\n";
}

}  // namespace app
