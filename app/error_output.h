// The program's messages on standard error while it runs ("liftview: ..."). They are
// written without ever waiting for standard error, so that a stalled terminal or log pipe
// can hold up neither the reading of the input nor the end of the program: what it does not
// take at once is kept for a while, and lines beyond that are dropped, with a notice of
// their number once it takes text again.
#pragma once

#include <string_view>

namespace app {

// One line, prefixed with the program's name. Any thread.
void ReportLine(std::string_view text);
// Writes what is kept, as far as standard error takes it now; at the end of the program.
void FlushReports();

}  // namespace app
