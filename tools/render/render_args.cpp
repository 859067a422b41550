#include "tools/render/render_args.h"

#include "app/recorder/record_time.h"

#include <algorithm>
#include <cctype>
#include <span>
#include <utility>

#include "options/decimal_number.h"
#include "options/limit_options.h"
#include "options/option_scanner.h"
#include "options/pixel_size.h"
#include "platform/drawing/bitmap.h"

namespace {

using options::OptionSpec;
using options::Parsed;
using options::UsageError;

constexpr OptionSpec kGaugeSpecs[] = {
    {"--value", true},         {"--min", true},           {"--max", true},
    {"--unit", true},          {"--caption", true},       {"--lower-limit", true},
    {"--lower-warning", true}, {"--upper-warning", true}, {"--upper-limit", true},
    {"--state", true},         {"--age", true},           {"--size", true},
    {"--reason", true},        {"--theme", true},         {"--words", true},
    {"-o", true},              {"--from-log", true},      {"--at", true}};
constexpr OptionSpec kIntroSpecs[] = {{"--digit", true}, {"--size", true}, {"-o", true}};
// Before a command word only these may stand.
constexpr OptionSpec kInfoSpecs[] = {{"--help", false}, {"--version", false}};

// The intro counts 3, 2, 1; the drawing centres any one decimal digit in the frame at every
// size, so 0 to 9 are accepted. Longer numbers would run out of the frame.
Parsed<int> ParseDigit(const std::string& text) {
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') return text[0] - '0';
    return UsageError{"--digit", "--digit: expects one digit from 0 to 9 (the intro counts 3, 2, "
                                 "1), not '" + text + "'"};
}

Parsed<ReadingState> ParseState(const std::string& text) {
    const std::pair<const char*, ReadingState> states[] = {{"waiting", ReadingState::Waiting},
                                                           {"live", ReadingState::Live},
                                                           {"stale", ReadingState::Stale},
                                                           {"lost", ReadingState::Lost}};
    for (const auto& [name, state] : states)
        if (text == name) return state;
    return UsageError{"--state", "--state: expects waiting, live, stale or lost, not '" + text + "'"};
}

// Whole seconds as the gauge prints them; a decimal age is cut to its whole seconds.
Parsed<int> ParseAge(const std::string& text) {
    const auto age = options::ParseFiniteNumber("--age", text);
    if (!age) return age.error();
    if (*age < 0 || *age >= 1e9)
        return UsageError{"--age", "--age: '" + text + "' is not a number of seconds from 0 to 999999999"};
    return int(*age);
}

// One surface of the whole frame must fit the drawing layer's limits.
Parsed<options::PixelSize> ParseFrameSize(const std::string& text) {
    const auto size = options::ParsePixelSize("--size", text, platform::Bitmap::kMaxSide);
    if (!size) return size;
    const long long bytes = 4LL * size->width * size->height;
    if (bytes > platform::Bitmap::kMaxBytes)
        return UsageError{"--size", "--size: '" + text + "' is too large: a frame may take at most " +
                                        std::to_string(platform::Bitmap::kMaxBytes / (1024 * 1024)) +
                                        " MiB (4 bytes a pixel), this one would take " +
                                        std::to_string((bytes + 1024 * 1024 - 1) / (1024 * 1024)) +
                                        " MiB"};
    return size;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::string FormatList(const std::vector<std::string>& formats) {
    std::string list;
    for (const auto& f : formats) list += (list.empty() ? "" : ", ") + f;
    return list;
}

// "-" is standard output. A file name's extension names the format; a name without one
// (a device such as /dev/null, say) gets PNG, as standard output does.
Parsed<RenderTarget> ParseTarget(const std::string& text, const std::vector<std::string>& formats) {
    if (text == "-") return RenderTarget{"", "png"};
    if (text.empty()) return UsageError{"-o", "-o: needs a file name, or - for standard output"};
    const auto slash = text.rfind('/');
    const std::string name = slash == std::string::npos ? text : text.substr(slash + 1);
    const auto dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return RenderTarget{text, "png"};
    const std::string extension = Lower(name.substr(dot + 1));
    if (std::find(formats.begin(), formats.end(), extension) == formats.end())
        return UsageError{"-o", "-o: '" + text + "' names no image format this tool writes ('" +
                                    extension + "'); use one of " + FormatList(formats)};
    return RenderTarget{text, extension};
}

Parsed<RenderCommand> ParseCommand(RenderRequest::Kind kind, std::span<const std::string> rest,
                                   std::span<const OptionSpec> specs,
                                   const RenderArgsContext& context) {
    const auto scanned = options::ScanOptions(rest, specs);
    if (!scanned) return scanned.error();
    const bool gauge = kind == RenderRequest::Kind::Gauge;
    // A lost reading may have no value: its source was lost before the first one came.
    const std::string* stateText = scanned->Value("--state");
    const bool fromLog = gauge && scanned->Has("--from-log");
    const bool valueOptional = gauge && ((stateText && *stateText == "lost") || fromLog);
    if (fromLog) {
        if (const auto missing = options::FindMissing(*scanned, {"--at"})) return *missing;
        // What the recording says, not the options, sets the gauge.
        for (const char* name : {"--value", "--min", "--max", "--unit", "--caption",
                                 "--lower-limit", "--lower-warning", "--upper-warning",
                                 "--upper-limit", "--state", "--age", "--reason"})
            if (scanned->Has(name))
                return UsageError{name, std::string(name) + ": does not go with --from-log"};
    } else if (gauge && scanned->Has("--at")) {
        return UsageError{"--at", "--at: only goes with --from-log"};
    }
    const auto missing =
        !gauge          ? options::FindMissing(*scanned, {"--digit", "--size", "-o"})
        : valueOptional ? options::FindMissing(*scanned, {"--size", "-o"})
                        : options::FindMissing(*scanned, {"--value", "--size", "-o"});
    if (missing) return *missing;

    RenderCommand command;
    RenderRequest& request = command.request;
    request.kind = kind;
    if (gauge) {
        if (const std::string* text = scanned->Value("--value")) {
            const auto value = options::ParseFiniteNumber("--value", *text);
            if (!value) return value.error();
            request.value = *value;
        } else {
            request.hasValue = false;
        }
        const auto model = options::ReadGaugeModelOptions(*scanned, context.modelDefaults);
        if (!model) return model.error();
        request.model = *model;
        const auto limits = options::ReadLimitOptions(*scanned);
        if (!limits) return limits.error();
        request.limits = *limits;
        if (const std::string* text = scanned->Value("--state")) {
            const auto state = ParseState(*text);
            if (!state) return state.error();
            request.state = *state;
        }
        if (const std::string* text = scanned->Value("--age")) {
            if (request.state != ReadingState::Stale)
                return UsageError{"--age", "--age: only goes with --state stale"};
            if (*text == "unknown") {
                request.ageSeconds = kUnknownStaleAge;
            } else {
                const auto age = ParseAge(*text);
                if (!age) return age.error();
                request.ageSeconds = *age;
            }
        }
        if (const std::string* text = scanned->Value("--reason")) {
            if (request.state != ReadingState::Lost)
                return UsageError{"--reason", "--reason: only goes with --state lost"};
            request.reason = *text;
        }
        if (fromLog) {
            request.fromLog = *scanned->Value("--from-log");
            const std::string& at = *scanned->Value("--at");
            const auto time = recorder::ParseIsoTime(at, recorder::TimeZoneChoice::Local);
            if (!time)
                return UsageError{"--at", "--at: '" + at + "' is not an ISO 8601 date and time"};
            request.atMs = *time;
        }
        if (const std::string* text = scanned->Value("--theme")) {
            if (*text == "day")
                request.theme = GaugeTheme::Day;
            else if (*text == "night")
                request.theme = GaugeTheme::Night;
            else
                return UsageError{"--theme", "--theme: expects day or night, not '" + *text + "'"};
        }
        if (const std::string* text = scanned->Value("--words")) {
            if (*text == "en")
                request.englishWords = true;
            else if (*text != "zh")
                return UsageError{"--words", "--words: expects zh or en, not '" + *text + "'"};
        }
    } else {
        const auto digit = ParseDigit(*scanned->Value("--digit"));
        if (!digit) return digit.error();
        request.digit = *digit;
    }
    const auto size = ParseFrameSize(*scanned->Value("--size"));
    if (!size) return size.error();
    request.width = size->width;
    request.height = size->height;
    const auto target = ParseTarget(*scanned->Value("-o"), context.writableFormats);
    if (!target) return target.error();
    request.target = *target;
    return command;
}

}  // namespace

Parsed<RenderCommand> ParseRenderArgs(const std::vector<std::string>& args,
                                      const RenderArgsContext& context) {
    const std::string command = args.empty() ? std::string() : args[0];
    const bool gauge = command == "gauge";
    const bool intro = command == "intro";
    const std::span<const std::string> rest =
        gauge || intro ? std::span<const std::string>(args).subspan(1) : std::span<const std::string>(args);
    const std::span<const OptionSpec> specs =
        gauge ? std::span<const OptionSpec>(kGaugeSpecs)
              : intro ? std::span<const OptionSpec>(kIntroSpecs) : std::span<const OptionSpec>(kInfoSpecs);

    switch (options::FindInfoRequest(rest, specs)) {
        case options::InfoRequest::Help: return RenderCommand{RenderCommand::Action::PrintHelp, {}};
        case options::InfoRequest::Version: return RenderCommand{RenderCommand::Action::PrintVersion, {}};
        case options::InfoRequest::None: break;
    }
    if (args.empty()) return UsageError{"", "no command given: say gauge or intro"};
    if (gauge) return ParseCommand(RenderRequest::Kind::Gauge, rest, kGaugeSpecs, context);
    if (intro) return ParseCommand(RenderRequest::Kind::Intro, rest, kIntroSpecs, context);
    return UsageError{"", "unknown command '" + command + "': say gauge or intro"};
}

std::string RenderUsage(const RenderArgsContext& context) {
    return "usage: liftview-render gauge --value V [--min A] [--max B] [--unit U] [--caption C]\n"
           "                             [--lower-limit X] [--lower-warning X] [--upper-warning X]\n"
           "                             [--upper-limit X]\n"
           "                             [--state STATE [--age SECONDS|unknown] [--reason TEXT]]\n"
           "                             [--theme day|night] [--words zh|en]\n"
           "                             --size WxH -o FILE\n"
           "       liftview-render gauge --from-log RECORDING --at T [--theme day|night]\n"
           "                             --size WxH -o FILE\n"
           "       liftview-render intro --digit D --size WxH -o FILE\n"
           "       liftview-render --help | --version\n"
           "\n"
           "Renders one frame of the hook gauge, or of its 3-2-1 intro, to an image file\n"
           "without a display.\n"
           "\n"
           "  --from-log RECORDING --at T\n"
           "                 the gauge as the recording of liftview --record says it stood at\n"
           "                 T (ISO 8601; local time without an offset): value, state,\n"
           "                 range, unit, caption and limits come from the recording\n"
           "  --value V      the hook height shown (a finite decimal number such as 37 or 1e-3)\n" +
           options::GaugeModelOptionsHelp(context.modelDefaults) + options::LimitOptionsHelp() +
           "  --state STATE  the reading's state: live (the default), waiting (no value yet; the\n"
           "                 value is not shown), stale (old: --age gives its age in whole\n"
           "                 seconds, default 0; unknown for a height of unknown age) or lost\n"
           "                 (the source is gone; --reason TEXT says why, as the program\n"
           "                 does: 连接被拒, 找不到主机, 无应答, ...; without --value: lost\n"
           "                 before any value came)\n"
           "  --theme day|night  the colours of a station's theme (default: the program's\n"
           "                 window colours)\n"
           "  --words zh|en  the words of the reading's state and zone: zh (the default) the\n"
           "                 program's, which the gauge library also prints in a Chinese\n"
           "                 locale; en the library's English, as in an English locale\n"
           "  --digit D      the intro's countdown digit, 0 to 9\n"
           "  --size WxH     the frame in pixels, at most " +
           std::to_string(platform::Bitmap::kMaxSide) + " a side and " +
           std::to_string(platform::Bitmap::kMaxBytes / (1024 * 1024)) +
           " MiB in all (4 bytes a pixel)\n"
           "  -o FILE        the image file; its extension names the format (" +
           FormatList(context.writableFormats) +
           "),\n"
           "                 PNG when it has none; - writes PNG to standard output\n"
           "  --help         print this help and exit\n"
           "  --version      print the version and exit\n"
           "\n"
           "The file is replaced only once the whole image is written; on any failure it is\n"
           "left as it was and no other file remains.\n"
           "Exit status: 0 written, 1 the frame or the file could not be made, 2 a usage error.\n";
}
