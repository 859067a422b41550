// The command line of liftview:
//   liftview [--input SOURCE [--exit-at-eof] [--stale-after SECONDS]] [--min A] [--max B]
//            [--unit U] [--caption C] [--lower-limit X] [--lower-warning X]
//            [--upper-warning X] [--upper-limit X]
//            [the options of network sources, app/network_options.h]
//            [--hysteresis X] [--stale-alarm] [--no-sound]
//            [--record FILE [--record-days N] [--record-max-mb N]]
//   liftview --help | --version
// Without options the program is the demonstration it always was.
#pragma once

#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/alarms/alarm_options.h"
#include "app/live_input/network_input.h"
#include "app/recorder/record_options.h"
#include "gauge/model/reading.h"
#include "options/gauge_model_options.h"
#include "options/usage_error.h"

namespace app {

struct ProgramOptions {
    enum class Request { Run, Help, Version };
    Request request = Request::Run;
    std::optional<std::string> input;  // "-", a named pipe or a file
    std::optional<NetworkInput> network;  // --input named an MQTT topic or a Modbus register
    bool exitAtEof = false;
    // Set when any of --min, --max, --unit, --caption was given (the others at their
    // defaults); the demo's model stays untouched otherwise.
    std::optional<options::GaugeModelOptions> model;
    GaugeLimits limits;  // none by default
    // How long a live reading from the input stays live without a new height; zero never.
    std::chrono::milliseconds staleAfter{0};
    AlarmOptions alarms;
    std::optional<RecordOptions> record;  // with --record
    std::optional<ReplayOptions> replay;  // with --replay
};

// The stale time of live input unless --stale-after says otherwise: three missed reports of
// a sensor that reports once a second.
inline constexpr std::chrono::milliseconds kDefaultStaleAfter{3000};

// The gauge model's defaults as the options know them.
options::GaugeModelOptions DefaultGaugeModel();

// The options of one gauge's reading that the command line takes (not --help, --version,
// nor a station's own).
std::vector<options::OptionSpec> ProgramOptionSpecs();

// Reads the arguments after the program name. "--help" and "--version" win over anything
// else on the line.
options::Parsed<ProgramOptions> ReadProgramOptions(std::span<const std::string> args);

// The usage text that --help prints and a usage error follows.
std::string ProgramUsage();

}  // namespace app
