// The program's messages on standard error while it runs ("liftview: ..."). They are
// written without ever waiting for standard error, so that a stalled terminal or log pipe
// can hold up neither the reading of the input nor the end of the program: what it does not
// take at once is kept for a while, and lines beyond that are dropped, with a notice of
// their number once it takes text again.
#pragma once

#include <QtGlobal>
#include <string_view>

namespace app {

// One line, prefixed with the program's name. Any thread.
void ReportLine(std::string_view text);
// Writes what is kept, as far as standard error takes it now; at the end of the program.
void FlushReports();
// While it lives, Qt's own messages (warnings of its platform plugins, ...) take the same
// way, so that they cannot stall the UI thread either. Make it before the application
// object, so that it outlasts it.
class RoutedQtMessages {
public:
    RoutedQtMessages();
    ~RoutedQtMessages();
    RoutedQtMessages(const RoutedQtMessages&) = delete;
    RoutedQtMessages& operator=(const RoutedQtMessages&) = delete;

private:
    QtMessageHandler previous_;
};

}  // namespace app
