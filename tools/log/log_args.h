// The command line of liftview-log:
//   liftview-log verify FILE
//   liftview-log export FILE --from T --to T [--events | --heights] [-o OUT] [--utc | --local]
//   liftview-log summary FILE [--utc | --local]
//   liftview-log --help | --version
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "app/recorder/record_time.h"
#include "options/usage_error.h"

namespace logtool {

struct LogArgs {
    enum class Command { Help, Version, Verify, Export, Summary };
    enum class Tables { Both, Events, Heights };
    Command command = Command::Help;
    std::string file;
    std::int64_t fromMs = 0;
    std::int64_t toMs = 0;
    Tables tables = Tables::Both;
    std::optional<std::string> output;  // standard output without
    recorder::TimeZoneChoice zone = recorder::TimeZoneChoice::Local;
};

options::Parsed<LogArgs> ReadLogArgs(std::span<const std::string> args);

std::string LogUsage();

}  // namespace logtool
