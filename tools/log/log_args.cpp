#include "tools/log/log_args.h"

#include <vector>

#include "options/option_scanner.h"

namespace logtool {

options::Parsed<LogArgs> ReadLogArgs(std::span<const std::string> args) {
    static const options::OptionSpec specs[] = {
        {"--from", true},  {"--to", true},     {"--events", false}, {"--heights", false},
        {"-o", true},      {"--utc", false},   {"--local", false}};
    LogArgs parsed;
    switch (options::FindInfoRequest(args, specs)) {
        case options::InfoRequest::Help: return parsed;
        case options::InfoRequest::Version:
            parsed.command = LogArgs::Command::Version;
            return parsed;
        case options::InfoRequest::None: break;
    }
    if (args.empty()) return options::UsageError{"", "needs a command: verify, export or summary"};
    const std::string& command = args[0];
    if (command == "verify")
        parsed.command = LogArgs::Command::Verify;
    else if (command == "export")
        parsed.command = LogArgs::Command::Export;
    else if (command == "summary")
        parsed.command = LogArgs::Command::Summary;
    else
        return options::UsageError{"", "unknown command '" + command +
                                           "': verify, export or summary"};
    if (args.size() < 2 || args[1].starts_with("--"))
        return options::UsageError{"", command + ": needs the recording's FILE"};
    parsed.file = args[1];
    const auto scanned = options::ScanOptions(args.subspan(2), specs);
    if (!scanned) return scanned.error();
    if (scanned->Has("--utc") && scanned->Has("--local"))
        return options::UsageError{"--utc", "--utc and --local: only one of them"};
    if (scanned->Has("--utc")) parsed.zone = recorder::TimeZoneChoice::Utc;
    const bool exporting = parsed.command == LogArgs::Command::Export;
    for (const char* name : {"--from", "--to", "--events", "--heights", "-o"})
        if (!exporting && scanned->Has(name))
            return options::UsageError{name, std::string(name) + ": only goes with export"};
    if (parsed.command == LogArgs::Command::Verify &&
        (scanned->Has("--utc") || scanned->Has("--local")))
        return options::UsageError{"--utc", "verify: takes no options"};
    if (!exporting) return parsed;
    if (const auto missing = options::FindMissing(*scanned, {"--from", "--to"})) return *missing;
    for (auto [name, target] : {std::pair{"--from", &parsed.fromMs}, std::pair{"--to", &parsed.toMs}}) {
        const std::string& text = *scanned->Value(name);
        const auto time = recorder::ParseIsoTime(text, parsed.zone);
        if (!time)
            return options::UsageError{name, std::string(name) + ": '" + text +
                                                 "' is not an ISO 8601 date and time"};
        *target = *time;
    }
    if (parsed.toMs < parsed.fromMs)
        return options::UsageError{"--to", "--to: comes before --from"};
    if (scanned->Has("--events") && scanned->Has("--heights"))
        return options::UsageError{"--events", "--events and --heights: only one of them"};
    if (scanned->Has("--events")) parsed.tables = LogArgs::Tables::Events;
    if (scanned->Has("--heights")) parsed.tables = LogArgs::Tables::Heights;
    if (const std::string* out = scanned->Value("-o")) {
        if (out->empty()) return options::UsageError{"-o", "-o: needs a file"};
        parsed.output = *out;
    }
    return parsed;
}

std::string LogUsage() {
    return "usage: liftview-log verify FILE\n"
           "       liftview-log export FILE --from T --to T [--events | --heights] [-o OUT]\n"
           "                    [--utc | --local]\n"
           "       liftview-log summary FILE [--utc | --local]\n"
           "       liftview-log --help | --version\n"
           "\n"
           "Reads a recording that liftview --record keeps.\n"
           "  verify         check every row's hash chain; exit 0 when intact, 1 naming the\n"
           "                 first broken row\n"
           "  export         the rows from --from to --to (ISO 8601, e.g.\n"
           "                 2026-05-01T08:30:00 or 2026-05-01T08:30:00Z) as CSV (RFC 4180,\n"
           "                 header row): events and heights in one table, or --events or\n"
           "                 --heights alone; heights once a second as recorded\n"
           "  summary        time covered, counts of each event, alarms raised, the longest\n"
           "                 lost period\n"
           "  -o OUT         write the CSV to OUT instead of standard output\n"
           "  --utc, --local times in UTC or in local time with its offset (the default);\n"
           "                 also how --from and --to without an offset are read\n"
           "  --help         print this text\n"
           "  --version      print the version\n"
           "Exit codes: 0 done (verify: intact), 1 broken chain, 2 usage error, 3 the file\n"
           "cannot be read or written.\n";
}

}  // namespace logtool
