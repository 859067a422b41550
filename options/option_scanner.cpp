/*
 * Matches command-line arguments against a table of option specs and collects their texts by name,
 * leaving the meaning of values to later readers. ScanOptions stops at the first error.
 * FindInfoRequest walks the raw arguments on its own, so it needs no successful scan, and
 * FindMissing checks a finished scan for required names.
 */
#include "options/option_scanner.h"

#include <algorithm>

namespace options {
namespace {

const OptionSpec* FindSpec(std::span<const OptionSpec> specs, std::string_view name) {
    const auto it = std::find_if(specs.begin(), specs.end(),
                                 [&](const OptionSpec& s) { return s.name == name; });
    return it == specs.end() ? nullptr : &*it;
}

// "--name=value" splits at the first '='; anything else is a name alone.
std::pair<std::string_view, std::optional<std::string_view>> SplitInlineValue(
    std::string_view arg) {
    // Only double-dash names split: "--unit=a=b" gives "--unit" and "a=b", and "--unit=" gives an
    // empty value rather than a missing one. "-o=5" stays whole. The returned views point into the
    // argument, which must outlive them.
    if (arg.starts_with("--")) {
        const auto eq = arg.find('=');
        if (eq != std::string_view::npos) return {arg.substr(0, eq), arg.substr(eq + 1)};
    }
    return {arg, std::nullopt};
}

}  // namespace

const std::string* ScannedOptions::Value(std::string_view name) const {
    const auto it = given_.find(name);
    return it == given_.end() ? nullptr : &it->second;
}

Parsed<ScannedOptions> ScanOptions(std::span<const std::string> args,
                                   std::span<const OptionSpec> specs) {
    ScannedOptions scanned;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const auto [name, inlineValue] = SplitInlineValue(args[i]);
        const OptionSpec* spec = FindSpec(specs, name);
        if (!spec) {
            if (!name.starts_with("-") || name == "-")
                return UsageError{"", "unexpected argument '" + args[i] + "'"};
            return Refuse(name, "unknown option");
        }
        // Checked before adding, since emplace would silently keep the first text.
        if (scanned.Has(name)) return Refuse(name, "given twice");
        if (!spec->takesValue) {
            if (inlineValue) return Refuse(name, "takes no value");
            // A flag is stored with an empty text, so Has finds it and Value returns a non-null
            // pointer.
            scanned.Add(name, {});
            continue;
        }
        if (inlineValue) {
            scanned.Add(name, std::string(*inlineValue));
        } else if (i + 1 < args.size()) {
            // Advancing i consumes the value, so the loop does not read it as an option.
            scanned.Add(name, args[++i]);
        } else {
            return Refuse(name, "needs a value");
        }
    }
    return scanned;
}

std::optional<UsageError> FindMissing(const ScannedOptions& scanned,
                                      std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names)
        if (!scanned.Has(name)) return Refuse(name, "is required");
    return std::nullopt;
}

InfoRequest FindInfoRequest(std::span<const std::string> args, std::span<const OptionSpec> specs) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help") return InfoRequest::Help;
        if (args[i] == "--version") return InfoRequest::Version;
        // "--name=value" matches no spec here, so the argument after it is not skipped; its value
        // is already inline.
        const OptionSpec* spec = FindSpec(specs, args[i]);
        if (spec && spec->takesValue) ++i;  // its value, whatever it says
    }
    return InfoRequest::None;
}

}  // namespace options
