// Splits a command line into options and their values, before any value is read. Options
// are "--name VALUE", "--name=VALUE", or a bare "--name" for those that take no value.
#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "options/usage_error.h"

namespace options {

struct OptionSpec {
    std::string_view name;  // with its dashes: "--size", "-o"
    bool takesValue = true;
};

class ScannedOptions {
public:
    bool Has(std::string_view name) const { return given_.find(name) != given_.end(); }
    // The text given for `name`, or null when it was not given.
    const std::string* Value(std::string_view name) const;

    void Add(std::string_view name, std::string value) { given_.emplace(name, std::move(value)); }

private:
    std::map<std::string, std::string, std::less<>> given_;
};

// Every argument must be an option of `specs`; each at most once; a value-taking option
// takes the next argument whatever it looks like (so "--min -5" works). Errors name the
// option: unknown, given twice, missing its value, or a value given to a flag.
Parsed<ScannedOptions> ScanOptions(std::span<const std::string> args,
                                   std::span<const OptionSpec> specs);

// The first option of `names` that `scanned` lacks, as a usage error.
std::optional<UsageError> FindMissing(const ScannedOptions& scanned,
                                      std::initializer_list<std::string_view> names);

enum class InfoRequest { None, Help, Version };

// Whether "--help" or "--version" stands anywhere an option could (not as the value of a
// value-taking option of `specs`); the first one wins. Answered before anything else is
// checked, so "--help" works even on an otherwise wrong command line.
InfoRequest FindInfoRequest(std::span<const std::string> args, std::span<const OptionSpec> specs);

}  // namespace options
