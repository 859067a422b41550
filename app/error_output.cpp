#include "app/error_output.h"

#include <unistd.h>

#include <QString>
#include <QtGlobal>
#include <string>

#include "platform/files/nonblocking_output.h"

namespace app {
namespace {

platform::NonBlockingOutput& StandardError() {
    static platform::NonBlockingOutput output(STDERR_FILENO, [](std::uint64_t dropped) {
        return "liftview: " + std::to_string(dropped) +
               (dropped == 1 ? " message was" : " messages were") +
               " dropped while standard error took nothing\n";
    });
    return output;
}

}  // namespace

void ReportLine(std::string_view text) {
    StandardError().WriteLine("liftview: " + std::string(text));
}

void FlushReports() {
    StandardError().Flush();
}

RoutedQtMessages::RoutedQtMessages()
    : previous_(qInstallMessageHandler(
          [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
              StandardError().WriteLine(qFormatLogMessage(type, context, message).toStdString());
          })) {}

RoutedQtMessages::~RoutedQtMessages() {
    qInstallMessageHandler(previous_);
}

}  // namespace app
