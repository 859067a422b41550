#include "app/program_options.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "app/network_options.h"
#include "options/option_scanner.h"

namespace app {
namespace {

std::vector<options::OptionSpec> ProgramSpecs() {
    std::vector<options::OptionSpec> specs = {{"--input", true}, {"--exit-at-eof", false}};
    std::copy(std::begin(options::kGaugeModelOptionSpecs),
              std::end(options::kGaugeModelOptionSpecs), std::back_inserter(specs));
    specs.insert(specs.end(), std::begin(kNetworkOptionSpecs), std::end(kNetworkOptionSpecs));
    return specs;
}

}  // namespace

options::GaugeModelOptions DefaultGaugeModel() {
    return {0, 100, "m", "高度"};
}

options::Parsed<ProgramOptions> ReadProgramOptions(std::span<const std::string> args) {
    const std::vector<options::OptionSpec> specs = ProgramSpecs();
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
    const options::Parsed<options::ScannedOptions> scanned = options::ScanOptions(args, specs);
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
    return program;
}

std::string ProgramUsage() {
    return "usage: liftview [--input SOURCE [--exit-at-eof]] [--min A] [--max B] [--unit U] "
           "[--caption C]\n"
           "       liftview --help | --version\n"
           "\n"
           "Without --input the gauge plays its demonstration cycle of heights.\n"
           "  --input SOURCE read hook heights from SOURCE, one decimal number a line: - for\n"
           "                 standard input, a named pipe (read again for each new writer),\n"
           "                 or a file followed as it grows (lines starting with # and\n"
           "                 empty lines are skipped), or an address on the network (below)\n"
           "  --exit-at-eof  end the program when the input ends (a file: at its end, a\n"
           "                 named pipe: when its writer closes it)\n" +
           options::GaugeModelOptionsHelp(DefaultGaugeModel()) + NetworkOptionsHelp() +
           "  --help         print this text\n"
           "  --version      print the version\n";
}

}  // namespace app
