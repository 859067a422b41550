#include "app/program_options.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <sstream>
#include <variant>
#include <vector>

#include "app/network_options.h"
#include "app/station/station_options.h"
#include "options/decimal_number.h"
#include "options/limit_options.h"
#include "options/option_scanner.h"

namespace app {
namespace {

// A time in seconds as the options take it: "0.5", "3", "3600".
std::string SecondsText(std::chrono::milliseconds time) {
    std::ostringstream text;
    text << double(time.count()) / 1000;
    return text.str();
}

}  // namespace

std::vector<options::OptionSpec> ProgramOptionSpecs() {
    std::vector<options::OptionSpec> specs = {
        {"--input", true}, {"--exit-at-eof", false}, {"--stale-after", true}};
    std::copy(std::begin(options::kGaugeModelOptionSpecs),
              std::end(options::kGaugeModelOptionSpecs), std::back_inserter(specs));
    specs.insert(specs.end(), std::begin(kNetworkOptionSpecs), std::end(kNetworkOptionSpecs));
    std::copy(std::begin(options::kLimitOptionSpecs), std::end(options::kLimitOptionSpecs),
              std::back_inserter(specs));
    specs.insert(specs.end(), std::begin(kAlarmOptionSpecs), std::end(kAlarmOptionSpecs));
    specs.insert(specs.end(), std::begin(kRecordOptionSpecs), std::end(kRecordOptionSpecs));
    return specs;
}

namespace {

// The longest stale time: a million seconds (eleven and a half days) is longer than any
// crane's silence that should still count as live.
constexpr double kMaxStaleSeconds = 1e6;

// Decimal seconds, 0 for never; a positive time too short for a millisecond counts as one.
options::Parsed<std::chrono::milliseconds> ParseStaleAfter(const std::string& text) {
    const auto seconds = options::ParseFiniteNumber("--stale-after", text);
    if (!seconds) return seconds.error();
    if (*seconds < 0 || *seconds > kMaxStaleSeconds)
        return options::UsageError{"--stale-after",
                                   "--stale-after: '" + text +
                                       "' is not a time from 0 (never stale) to 1000000 seconds"};
    return std::chrono::milliseconds(static_cast<long long>(std::ceil(*seconds * 1000)));
}

}  // namespace

options::GaugeModelOptions DefaultGaugeModel() {
    return {0, 100, "m", "高度"};
}

options::Parsed<ProgramOptions> ReadProgramOptions(std::span<const std::string> args) {
    const std::vector<options::OptionSpec> specs = ProgramOptionSpecs();
    ProgramOptions program;
    switch (options::FindInfoRequest(args, specs)) {
        case options::InfoRequest::Help:
            program.request = ProgramOptions::Request::Help;
            return program;
        case options::InfoRequest::Version:
            program.request = ProgramOptions::Request::Version;
            return program;
        case options::InfoRequest::None:
            break;
    }
    // A replay's own options belong to the program alone, not to a station's hoists.
    std::vector<options::OptionSpec> withReplay = specs;
    withReplay.insert(withReplay.end(), std::begin(kReplayOptionSpecs), std::end(kReplayOptionSpecs));
    const options::Parsed<options::ScannedOptions> scanned = options::ScanOptions(args, withReplay);
    if (!scanned) return scanned.error();
    if (const std::string* input = scanned->Value("--input")) {
        if (input->empty()) return options::UsageError{"--input", "--input: needs a source"};
        program.input = *input;
    }
    const auto network = ReadNetworkOptions(*scanned, program.input);
    if (!network) return network.error();
    if (*network) {
        program.network = *network;
        program.input.reset();
    }
    program.exitAtEof = scanned->Has("--exit-at-eof");
    if (program.exitAtEof && program.network)
        return options::UsageError{"--exit-at-eof",
                                   "--exit-at-eof: only goes with a file or pipe as --input"};
    if (program.exitAtEof && !program.input)
        return options::UsageError{"--exit-at-eof", "--exit-at-eof: only goes with --input"};
    const bool modelGiven = std::any_of(
        std::begin(options::kGaugeModelOptionSpecs), std::end(options::kGaugeModelOptionSpecs),
        [&](const options::OptionSpec& spec) { return scanned->Has(spec.name); });
    if (modelGiven) {
        const auto model = options::ReadGaugeModelOptions(*scanned, DefaultGaugeModel());
        if (!model) return model.error();
        program.model = *model;
    }
    const auto limits = options::ReadLimitOptions(*scanned);
    if (!limits) return limits.error();
    program.limits = *limits;
    // A Modbus register is read every --poll: no good read can come sooner than that.
    std::optional<std::chrono::milliseconds> poll;
    if (program.network)
        if (const auto* modbus = std::get_if<ModbusInput>(&*program.network)) poll = modbus->poll;
    if (const std::string* text = scanned->Value("--stale-after")) {
        // The demo's heights never stop coming: only live input can go stale.
        if (!program.input && !program.network)
            return options::UsageError{"--stale-after", "--stale-after: only goes with --input"};
        const auto staleAfter = ParseStaleAfter(*text);
        if (!staleAfter) return staleAfter.error();
        program.staleAfter = *staleAfter;
        if (poll && program.staleAfter.count() > 0 && program.staleAfter <= *poll)
            return options::UsageError{
                "--stale-after", "--stale-after: " + SecondsText(program.staleAfter) +
                                     " s is not longer than --poll (" + SecondsText(*poll) +
                                     " s): every pause between two reads would turn the "
                                     "reading stale"};
    } else if (program.input || program.network) {
        // A register read less often than the default allows keeps the default's measure:
        // two reads may be missed before the reading turns stale.
        program.staleAfter = poll ? std::max(kDefaultStaleAfter, 3 * *poll) : kDefaultStaleAfter;
    }
    const MqttInput* mqtt = program.network ? std::get_if<MqttInput>(&*program.network) : nullptr;
    const auto alarms =
        ReadAlarmOptions(*scanned, program.limits, program.input || program.network, mqtt);
    if (!alarms) return alarms.error();
    program.alarms = *alarms;
    const auto record = ReadRecordOptions(*scanned);
    if (!record) return record.error();
    program.record = *record;
    const auto replay = ReadReplayOptions(*scanned);
    if (!replay) return replay.error();
    program.replay = *replay;
    return program;
}

std::string ProgramUsage() {
    return "usage: liftview [--input SOURCE [--exit-at-eof] [--stale-after SECONDS]] [--min A]\n"
           "                [--max B] [--unit U] [--caption C] [--lower-limit X]\n"
           "                [--lower-warning X] [--upper-warning X] [--upper-limit X]\n"
           "                [--hysteresis X] [--stale-alarm] [--no-sound] [--alarm-topic TOPIC\n"
           "                [--alarm-broker ADDRESS] [--alarm-remote]] [--on-alarm COMMAND]\n"
           "                [--record FILE [--record-days N] [--record-max-mb N]]\n"
           "       liftview --replay FILE [--from T] [--speed 1|10|100]\n"
           "       liftview --config FILE [--fullscreen] [--theme day|night|auto] [--units m|ft]\n"
           "       liftview --help | --version\n"
           "\n"
           "Without --input the gauge plays its demonstration cycle of heights.\n"
           "  --input SOURCE read hook heights from SOURCE, one decimal number a line: - for\n"
           "                 standard input, a named pipe (read again for each new writer),\n"
           "                 or a file followed as it grows (lines starting with # and\n"
           "                 empty lines are skipped), or an address on the network (below)\n"
           "  --exit-at-eof  end the program when the input ends (a file: at its end, a\n"
           "                 named pipe: when its writer closes it)\n"
           "  --stale-after SECONDS\n"
           "                 mark the reading stale when no good line has come for SECONDS\n"
           "                 (decimal; default " +
           std::to_string(kDefaultStaleAfter.count() / 1000) +
           ", for a sensor that reports at least once a\n"
           "                 second; 0: never); before the first line the gauge waits, and\n"
           "                 when the input ends the reading is marked lost; Modbus: at\n"
           "                 least 3 --poll times by default, more than one if given\n" +
           options::GaugeModelOptionsHelp(DefaultGaugeModel()) + options::LimitOptionsHelp() +
           NetworkOptionsHelp() + AlarmOptionsHelp() + RecordOptionsHelp() + StationOptionsHelp() +
           "  --help         print this text\n"
           "  --version      print the version\n";
}

}  // namespace app
