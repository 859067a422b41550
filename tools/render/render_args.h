// The command line of liftview-render:
//   liftview-render gauge --value V [--min A] [--max B] [--unit U] [--caption C]
//                         [--lower-limit X] [--lower-warning X] [--upper-warning X]
//                         [--upper-limit X] [--state waiting|live|stale|lost
//                         [--age SECONDS|unknown] [--reason TEXT]] [--theme day|night]
//                         [--words zh|en] --size WxH -o FILE
//   liftview-render gauge --from-log RECORDING --at T [--theme day|night] --size WxH -o FILE
//   liftview-render intro --digit D --size WxH -o FILE
//   liftview-render --help | --version
// Every refusal is a usage error naming the option at fault.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gauge/model/gauge_themes.h"
#include "gauge/model/reading.h"
#include "options/gauge_model_options.h"
#include "options/usage_error.h"

// Where the image goes and in which format.
struct RenderTarget {
    std::string path;    // as given; empty for standard output
    std::string format;  // a format Qt writes, lower case ("png", "jpg", ...)
    bool ToStdout() const { return path.empty(); }
};

struct RenderRequest {
    enum class Kind { Gauge, Intro };
    Kind kind = Kind::Gauge;
    double value = 0;
    bool hasValue = true;  // false: a lost reading whose source never gave a value
    options::GaugeModelOptions model;
    GaugeLimits limits;
    ReadingState state = ReadingState::Live;
    int ageSeconds = 0;  // of a stale reading; kUnknownStaleAge when not known
    std::string reason;  // of a lost reading, in the program's words; may be empty
    std::optional<GaugeTheme> theme;  // the program's own colours when not given
    // The gauge as a recording says it stood at `atMs`: value, state, range and limits come
    // from there (render_from_log.h) instead of the options.
    std::optional<std::string> fromLog;
    std::int64_t atMs = 0;
    bool englishWords = false;  // the library's English words for the state and zone
    int digit = 3;
    int width = 0;
    int height = 0;
    RenderTarget target;
};

struct RenderCommand {
    enum class Action { Render, PrintHelp, PrintVersion };
    Action action = Action::Render;
    RenderRequest request;  // for Render
};

// What the parser needs to know of the world: the model's defaults (the gauge's own) and
// the image formats this Qt can write, lower case.
struct RenderArgsContext {
    options::GaugeModelOptions modelDefaults;
    std::vector<std::string> writableFormats;
};

options::Parsed<RenderCommand> ParseRenderArgs(const std::vector<std::string>& args,
                                               const RenderArgsContext& context);

std::string RenderUsage(const RenderArgsContext& context);
