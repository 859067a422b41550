#include "app/station/site_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include <toml++/toml.h>

namespace app {
namespace {

// The hoist's keys whose values are numbers; the others that take a value are texts.
const std::set<std::string, std::less<>> kNumberKeys = {
    "min",     "max",        "lower-limit", "lower-warning", "upper-warning", "upper-limit",
    "stale-after", "hysteresis", "scale",   "offset",        "poll",          "timeout",
    "record-days", "record-max-mb"};
// Texts by nature (addresses, paths, names of kinds); an option not named in either set
// takes a text or a number alike.
const std::set<std::string, std::less<>> kTextKeys = {
    "input",         "unit",     "json-field", "json-time",   "availability-topic",
    "password-file", "cafile",   "register",   "format",      "word-order",
    "alarm-topic",   "alarm-broker", "on-alarm", "record"};

constexpr std::string_view kStationKeys[] = {"title", "theme", "units", "fullscreen"};

SitePlace PlaceOf(const toml::source_region& region, const std::string& file) {
    return {file, int(region.begin.line), int(region.begin.column)};
}

SiteError ErrorAt(SitePlace place, std::string key, std::string message) {
    return {std::move(place), std::move(key), std::move(message)};
}

std::string TypeName(const toml::node& node) {
    switch (node.type()) {
        case toml::node_type::string: return "a text";
        case toml::node_type::integer:
        case toml::node_type::floating_point: return "a number";
        case toml::node_type::boolean: return "true or false";
        case toml::node_type::table: return "a table";
        case toml::node_type::array: return "a list";
        default: return "a date or time";
    }
}

SiteError WrongType(SitePlace place, const std::string& key, std::string_view wanted,
                    const toml::node& node) {
    return ErrorAt(std::move(place), key,
                   "must be " + std::string(wanted) + ", not " + TypeName(node));
}

// A number as the command line would have given it, to the last digit.
std::string NumberText(const toml::node& node) {
    if (const auto* integer = node.as_integer()) return std::to_string(integer->get());
    char text[64];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, node.as_floating_point()->get());
    return std::string(text, ec == std::errc() ? end : text);
}

const options::OptionSpec* HoistSpec(const std::vector<options::OptionSpec>& specs,
                                     std::string_view option) {
    const auto it = std::find_if(specs.begin(), specs.end(), [&](const options::OptionSpec& s) {
        return s.name == option;
    });
    return it == specs.end() ? nullptr : &*it;
}

// The file's name for a command-line option: its name without the dashes; --caption is the
// hoist's name.
std::string KeyOf(std::string_view option) {
    if (option == "--caption") return "name";
    return std::string(option.starts_with("--") ? option.substr(2) : option);
}

// An option's usage error in the words of the file: without its leading "--name: ", and any
// option it mentions by its key.
std::string FileWords(const options::UsageError& error,
                      const std::vector<options::OptionSpec>& specs) {
    std::string text = error.message;
    const std::string prefix = error.option + ": ";
    if (!error.option.empty() && text.starts_with(prefix)) text.erase(0, prefix.size());
    for (const options::OptionSpec& spec : specs) {
        const std::string name(spec.name);
        for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at)) {
            const std::size_t end = at + name.size();
            // Only the whole option: --upper-limit, not a part of --upper-limits.
            if (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) ||
                                      text[end] == '-')) {
                at = end;
                continue;
            }
            const std::string key = KeyOf(name);
            text.replace(at, name.size(), key);
            at += key.size();
        }
    }
    return text;
}

// The [station] table into `config`.
std::optional<SiteError> ReadStation(const toml::table& station, const std::string& file,
                                     SiteConfig& config, std::optional<LengthUnit>& units,
                                     SitePlace& unitsPlace) {
    for (const auto& [key, node] : station) {
        const std::string name(key.str());
        const SitePlace place = PlaceOf(key.source(), file);
        const std::string dotted = "station." + name;
        if (std::find(std::begin(kStationKeys), std::end(kStationKeys), name) ==
            std::end(kStationKeys))
            return ErrorAt(place, dotted, "unknown key (title, theme, units, fullscreen)");
        if (name == "fullscreen") {
            if (!node.is_boolean()) return WrongType(place, dotted, "true or false", node);
            config.fullscreen = node.as_boolean()->get();
            continue;
        }
        if (!node.is_string()) return WrongType(place, dotted, "a text", node);
        const std::string& value = node.as_string()->get();
        if (name == "title") {
            config.title = value;
        } else if (name == "theme") {
            const auto theme = ThemeNamed(value);
            if (!theme)
                return ErrorAt(place, dotted, "must be day, night or auto, not '" + value + "'");
            config.theme = *theme;
        } else {
            units = LengthUnitNamed(value);
            if (!units) return ErrorAt(place, dotted, "must be m or ft, not '" + value + "'");
            unitsPlace = place;
        }
    }
    return std::nullopt;
}

// The keys that name files on this machine.
constexpr std::string_view kPathKeys[] = {"input", "password-file", "cafile", "record"};

// A file the site file names, from the site file's folder when relative: a station deployed
// with its files beside it finds them wherever it is started from. Standard input ("-") and
// network addresses stay as they are.
std::string FromSiteFolder(const std::string& value, const std::string& siteFile) {
    if (value.empty() || value == "-" || value.front() == '/' ||
        value.find("://") != std::string::npos)
        return value;
    const std::size_t slash = siteFile.rfind('/');
    return slash == std::string::npos ? value : siteFile.substr(0, slash + 1) + value;
}

// One [[hoist]] table as the options of the command line, with where each stands.
std::variant<HoistConfig, SiteError> ReadHoistTable(const toml::table& table,
                                                    const std::string& file,
                                                    const std::vector<options::OptionSpec>& specs) {
    HoistConfig hoist;
    hoist.place = PlaceOf(table.source(), file);
    for (const auto& [key, node] : table) {
        const std::string name(key.str());
        const SitePlace place = PlaceOf(key.source(), file);
        hoist.keys[name] = place;
        if (name == "name") {
            if (!node.is_string()) return WrongType(place, name, "a text", node);
            hoist.name = node.as_string()->get();
            if (hoist.name.empty()) return ErrorAt(place, name, "needs a name");
            hoist.args.insert(hoist.args.end(), {"--caption", hoist.name});
            continue;
        }
        if (name == "decimals") {
            if (!node.is_integer()) return WrongType(place, name, "a whole number", node);
            const auto decimals = node.as_integer()->get();
            if (decimals < 0 || decimals > 6) return ErrorAt(place, name, "must be from 0 to 6");
            hoist.decimals = int(decimals);
            continue;
        }
        if (name == "units") {
            if (!node.is_string()) return WrongType(place, name, "a text", node);
            hoist.shownUnits = LengthUnitNamed(node.as_string()->get());
            if (!hoist.shownUnits)
                return ErrorAt(place, name,
                               "must be m or ft, not '" + node.as_string()->get() + "'");
            continue;
        }
        if (name == "record" && node.is_boolean()) {
            // true: a recording of the hoist's own in the program's data folder.
            hoist.recordDefault = node.as_boolean()->get();
            continue;
        }
        if (name == "password")
            return ErrorAt(place, name,
                           "a password is never kept in the site file: give it with "
                           "password-file or the environment variable LIFTVIEW_MQTT_PASSWORD");
        const std::string option = "--" + name;
        const options::OptionSpec* spec = name == "caption" ? nullptr : HoistSpec(specs, option);
        if (!spec)
            return ErrorAt(place, name,
                           name == "caption" ? "unknown key (a hoist's caption is its name)"
                                             : "unknown key");
        if (!spec->takesValue) {
            if (!node.is_boolean()) return WrongType(place, name, "true or false", node);
            if (node.as_boolean()->get()) hoist.args.push_back(option);
            continue;
        }
        const bool number = node.is_integer() || node.is_floating_point();
        if (kNumberKeys.contains(name) && !number)
            return WrongType(place, name, "a number", node);
        if (kTextKeys.contains(name) && !node.is_string())
            return WrongType(place, name, "a text", node);
        if (!number && !node.is_string()) return WrongType(place, name, "a text or a number", node);
        hoist.args.push_back(option);
        if (number)
            hoist.args.push_back(NumberText(node));
        else if (std::find(std::begin(kPathKeys), std::end(kPathKeys), name) != std::end(kPathKeys))
            hoist.args.push_back(FromSiteFolder(node.as_string()->get(), file));
        else
            hoist.args.push_back(node.as_string()->get());
    }
    if (hoist.name.empty())
        return ErrorAt(hoist.place, "name", "every hoist needs a name");
    if (hoist.recordDefault)
        hoist.args.insert(hoist.args.end(), {"--record", DefaultRecordPath(hoist.name)});
    return hoist;
}

// The hoist's options read by the program's own rules; an error at the key of the option
// it names, or at the command line where that gave the option.
std::optional<SiteError> CheckHoist(HoistConfig& hoist, const std::vector<std::string>& fromLine,
                                    const std::vector<options::OptionSpec>& specs) {
    const auto read = ReadProgramOptions(hoist.args);
    if (read) {
        hoist.options = *read;
        return std::nullopt;
    }
    const options::UsageError& error = read.error();
    const bool onLine = std::find_if(fromLine.begin(), fromLine.end(), [&](const std::string& a) {
                            return !error.option.empty() && a.starts_with(error.option);
                        }) != fromLine.end();
    if (onLine) return ErrorAt({}, "", error.message);
    const std::string key = KeyOf(error.option);
    const auto at = hoist.keys.find(key);
    return ErrorAt(at != hoist.keys.end() ? at->second : hoist.place, key, FileWords(error, specs));
}

std::optional<SiteError> CheckUnits(HoistConfig& hoist, std::optional<LengthUnit> stationUnits,
                                    const SitePlace& stationUnitsPlace) {
    const bool own = hoist.shownUnits.has_value();
    if (!own) hoist.shownUnits = stationUnits;
    if (!hoist.shownUnits) return std::nullopt;
    const std::string unit = hoist.options.model ? hoist.options.model->unit : "m";
    if (!LengthUnitNamed(unit)) {
        const SitePlace place = own ? hoist.keys["units"] : stationUnitsPlace;
        return ErrorAt(place, own ? "units" : "station.units",
                       "the hoist " + hoist.name + " sends heights in '" + unit +
                           "': only m and ft are converted (set its unit)");
    }
    return std::nullopt;
}

// Every hoist's options with the command line's over them (for a single hoist).
std::optional<SiteError> OverrideFromLine(HoistConfig& hoist,
                                          const std::vector<std::string>& line,
                                          const std::vector<options::OptionSpec>& specs) {
    const auto scanned = options::ScanOptions(line, specs);
    if (!scanned) return ErrorAt({}, "", scanned.error().message);
    std::vector<std::string> args;
    for (std::size_t i = 0; i < hoist.args.size(); ++i) {
        const options::OptionSpec* spec = HoistSpec(specs, hoist.args[i]);
        const bool overridden = scanned->Has(hoist.args[i]);
        if (!overridden) args.push_back(hoist.args[i]);
        if (spec && spec->takesValue) {
            if (!overridden) args.push_back(hoist.args[i + 1]);
            ++i;
        }
    }
    args.insert(args.end(), line.begin(), line.end());
    hoist.args = std::move(args);
    if (const std::string* caption = scanned->Value("--caption")) hoist.name = *caption;
    return std::nullopt;
}

void ApplyLine(SiteConfig& config, std::optional<LengthUnit>& units,
               const StationCommandLine& line) {
    if (line.fullscreen) config.fullscreen = *line.fullscreen;
    if (line.theme) config.theme = *line.theme;
    if (line.units) units = line.units;
}

}  // namespace

std::string SiteError::Text() const {
    std::string text = place.file;
    if (!text.empty() && place.line > 0)
        text += ":" + std::to_string(place.line) + ":" + std::to_string(place.column);
    if (!text.empty()) text += ": ";
    if (!key.empty()) text += key + ": ";
    return text + message;
}

SiteRead ReadSiteText(std::string_view text, const std::string& fileName,
                      const StationCommandLine& commandLine) {
    toml::table root;
    try {
        root = toml::parse(text, fileName);
    } catch (const toml::parse_error& error) {
        return ErrorAt(PlaceOf(error.source(), fileName), "", std::string(error.description()));
    }
    const std::vector<options::OptionSpec> specs = ProgramOptionSpecs();
    SiteConfig config;
    std::optional<LengthUnit> units;
    SitePlace unitsPlace;
    for (const auto& [key, node] : root) {
        const SitePlace place = PlaceOf(key.source(), fileName);
        if (key.str() == "station") {
            const toml::table* station = node.as_table();
            if (!station) return WrongType(place, "station", "a table ([station])", node);
            if (auto error = ReadStation(*station, fileName, config, units, unitsPlace))
                return *error;
        } else if (key.str() == "hoist") {
            const toml::array* hoists = node.as_array();
            if (!hoists || !hoists->is_array_of_tables())
                return WrongType(place, "hoist", "a list of tables ([[hoist]])", node);
            for (const toml::node& table : *hoists) {
                auto hoist = ReadHoistTable(*table.as_table(), fileName, specs);
                if (auto* error = std::get_if<SiteError>(&hoist)) return *error;
                config.hoists.push_back(std::move(std::get<HoistConfig>(hoist)));
            }
        } else {
            return ErrorAt(place, std::string(key.str()), "unknown key ([station] or [[hoist]])");
        }
    }
    if (config.hoists.empty())
        return ErrorAt({fileName, 1, 1}, "hoist", "a station needs at least one [[hoist]]");
    ApplyLine(config, units, commandLine);
    if (!commandLine.hoistArgs.empty()) {
        if (config.hoists.size() > 1)
            return ErrorAt({}, "",
                           commandLine.hoistArgs.front() +
                               ": a hoist's options on the command line only override a site "
                               "file of one hoist; this one has " +
                               std::to_string(config.hoists.size()));
        if (auto error = OverrideFromLine(config.hoists.front(), commandLine.hoistArgs, specs))
            return *error;
    }
    std::set<std::string> names;
    std::set<std::string> recordings;
    for (HoistConfig& hoist : config.hoists) {
        if (!names.insert(hoist.name).second)
            return ErrorAt(hoist.keys["name"], "name",
                           "two hoists are named " + hoist.name + ": each needs its own name");
        if (auto error = CheckHoist(hoist, commandLine.hoistArgs, specs)) return *error;
        if (!hoist.options.input && !hoist.options.network)
            return ErrorAt(hoist.place, "input", "the hoist " + hoist.name + " needs an input");
        if (hoist.options.exitAtEof && config.hoists.size() > 1)
            return ErrorAt(hoist.keys["exit-at-eof"], "exit-at-eof",
                           "only goes with a station of one hoist");
        if (auto error = CheckUnits(hoist, units, unitsPlace)) return *error;
        // Each recording's chain is one hoist's: two writers would break it.
        if (hoist.options.record && !recordings.insert(hoist.options.record->path).second)
            return ErrorAt(hoist.keys["record"], "record",
                           "another hoist records to " + hoist.options.record->path +
                               ": each needs a file of its own");
    }
    return config;
}

SiteRead ReadSiteFile(const std::string& path, const StationCommandLine& commandLine) {
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored))
        return ErrorAt({path, 0, 0}, "", "cannot be read: it is a folder");
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    if (file) text << file.rdbuf();
    if (!file || file.bad()) {
        const int error = errno;
        return ErrorAt({path, 0, 0}, "",
                       "cannot be read" + (error ? ": " + std::string(std::strerror(error)) : ""));
    }
    return ReadSiteText(text.str(), path, commandLine);
}

SiteRead StationFromCommandLine(const StationCommandLine& commandLine) {
    SiteConfig config;
    std::optional<LengthUnit> units;
    ApplyLine(config, units, commandLine);
    HoistConfig hoist;
    hoist.args = commandLine.hoistArgs;
    const auto read = ReadProgramOptions(hoist.args);
    if (!read) return ErrorAt({}, "", read.error().message);
    hoist.options = *read;
    if (!hoist.options.input && !hoist.options.network)
        return ErrorAt({}, "", "--input: a station needs its hoist's input (or --config FILE)");
    hoist.name = hoist.options.model ? hoist.options.model->caption
                                     : DefaultGaugeModel().caption;
    if (auto error = CheckUnits(hoist, units, {})) {
        error->key.clear();
        error->message = "--units: " + error->message;
        return *error;
    }
    config.hoists.push_back(std::move(hoist));
    return config;
}

}  // namespace app
