// A station's life in the program: the site file (or the command line) read and every hoist
// prepared before any window, then the station's window until it is asked to end.
#pragma once

#include "app/station/station_options.h"

namespace app {

// The process's exit code: 2 for a site file or option at fault (told on standard error
// with its place), 0 once the station has ended. `argv` is main's, for the application.
int RunStation(const StationCommandLine& line, char** argv, bool standardInputClosed);

}  // namespace app
