#include "tools/render/render_args.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>
#include <set>

namespace {

bool ParseDouble(const std::string& text, double* out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text.c_str(), &end);
    if (*end != '\0' || errno == ERANGE) return false;
    *out = v;
    return true;
}

bool ParseInteger(const std::string& text, long long* out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE) return false;
    *out = v;
    return true;
}

// "WxH" with two integers; signs are accepted here so that a negative size gets its own
// clear message later rather than a usage error.
bool ParseSize(const std::string& text, long long* w, long long* h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseInteger(text.substr(0, x), w) && ParseInteger(text.substr(x + 1), h);
}

ParseResult Fail(std::string message) { return ParseResult{std::nullopt, std::move(message)}; }

}  // namespace

std::string RenderUsage() {
    return "usage: liftview-render gauge --value V [--min A] [--max B] [--unit U] [--caption C] "
           "--size WxH -o FILE\n"
           "       liftview-render intro --digit D --size WxH -o FILE\n";
}

ParseResult ParseRenderArgs(const std::vector<std::string>& args) {
    if (args.empty()) return Fail("no command given");
    RenderRequest request;
    std::set<std::string> allowed;
    std::set<std::string> required;
    if (args[0] == "gauge") {
        request.kind = RenderRequest::Kind::Gauge;
        allowed = {"--value", "--min", "--max", "--unit", "--caption", "--size", "-o"};
        required = {"--value", "--size", "-o"};
    } else if (args[0] == "intro") {
        request.kind = RenderRequest::Kind::Intro;
        allowed = {"--digit", "--size", "-o"};
        required = {"--digit", "--size", "-o"};
    } else {
        return Fail("unknown command '" + args[0] + "'");
    }

    std::map<std::string, std::string> given;
    for (std::size_t i = 1; i < args.size(); i += 2) {
        const std::string& option = args[i];
        if (!allowed.count(option)) return Fail("unknown option '" + option + "'");
        if (given.count(option)) return Fail("option '" + option + "' given twice");
        if (i + 1 >= args.size()) return Fail("option '" + option + "' needs a value");
        given[option] = args[i + 1];
    }
    for (const auto& option : required)
        if (!given.count(option)) return Fail("missing option '" + option + "'");

    for (const auto& [option, text] : given) {
        bool ok = true;
        if (option == "--value") ok = ParseDouble(text, &request.value);
        else if (option == "--min") ok = ParseDouble(text, &request.minValue);
        else if (option == "--max") ok = ParseDouble(text, &request.maxValue);
        else if (option == "--unit") request.unit = QString::fromUtf8(text.c_str());
        else if (option == "--caption") request.caption = QString::fromUtf8(text.c_str());
        else if (option == "--size") ok = ParseSize(text, &request.width, &request.height);
        else if (option == "-o") {
            ok = !text.empty();
            request.outputPath = QString::fromLocal8Bit(text.c_str());
        } else if (option == "--digit") {
            long long digit = 0;
            ok = ParseInteger(text, &digit) && digit >= INT_MIN && digit <= INT_MAX;
            request.digit = int(digit);
        }
        if (!ok) return Fail("malformed value '" + text + "' for option '" + option + "'");
    }
    return ParseResult{request, {}};
}
