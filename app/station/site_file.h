// The site file: one TOML file that describes a station and its hoists.
//
//   [station]
//   title = "Crane 7"          the window's title
//   theme = "day"              day, night or auto
//   units = "ft"               m or ft: what every hoist shows unless it says otherwise
//   fullscreen = true
//
//   [[hoist]]                  one table per hoist, shown left to right in this order
//   name = "Main"              the gauge's caption; unique in the file
//   input = "mqtt://broker/crane/7/main"
//   max = 60
//   upper-limit = 56
//
// A hoist's keys are the program's command-line options without their dashes, so both are
// checked by the same rules: a value option takes a string or a number as its kind asks, a
// flag takes true or false (`record` takes a path or true); `name` stands for --caption, and `decimals` (0 to 6) and `units`
// are the file's own. A password never stands in the file (password-file or the environment).
// A relative path (input, password-file, cafile, record) is taken from the site file's folder;
// `record = true` records the hoist in the program's data folder (app/recorder/record_options.h).
//
// Plain functions: no file system but the one read, no window.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/program_options.h"
#include "app/station/length_units.h"
#include "app/station/station_options.h"

namespace app {

// Where a key stands: its file, line and column (from 1); line 0 where no place in the file
// is at fault (a file that cannot be read, an option on the command line).
struct SitePlace {
    std::string file;
    int line = 0;
    int column = 0;
};

struct SiteError {
    SitePlace place;
    std::string key;  // the key at fault, dotted for a station key ("station.theme"), or empty
    std::string message;

    // "FILE:LINE:COLUMN: KEY: MESSAGE", shortened by what is not known.
    std::string Text() const;
};

struct HoistConfig {
    std::string name;
    ProgramOptions options;  // the hoist as the command line would describe it
    std::optional<int> decimals;
    // The unit the hoist is shown in (its own or the station's), when that is to convert.
    std::optional<LengthUnit> shownUnits;
    bool recordDefault = false;  // record = true: a recording in the program's data folder
    std::vector<std::string> args;           // the options the file and command line gave
    std::map<std::string, SitePlace> keys;   // where each of the hoist's keys stands
    SitePlace place;                         // its [[hoist]] header
};

struct SiteConfig {
    std::string title = "Liftview";
    Theme theme = Theme::Day;
    bool fullscreen = false;
    std::vector<HoistConfig> hoists;
};

using SiteRead = std::variant<SiteConfig, SiteError>;

// The station that `text`, the file `fileName`, describes with `commandLine` over it (its
// station options win; its hoist options override a single hoist's and are refused for
// several).
SiteRead ReadSiteText(std::string_view text, const std::string& fileName,
                      const StationCommandLine& commandLine);

// The same for the file at `path`.
SiteRead ReadSiteFile(const std::string& path, const StationCommandLine& commandLine);

// A station without a site file: one hoist from the command line.
SiteRead StationFromCommandLine(const StationCommandLine& commandLine);

}  // namespace app
