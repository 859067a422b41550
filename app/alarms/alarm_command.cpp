#include "app/alarms/alarm_command.h"

#include <QProcessEnvironment>

#include "app/error_output.h"

namespace app {

AlarmCommand::AlarmCommand(QStringList command, int patienceMs) : command_(std::move(command)) {
    patience_.setSingleShot(true);
    patience_.setInterval(patienceMs);
    connect(&patience_, &QTimer::timeout, this, [this] {
        stopping_ = true;
        process_.kill();
    });
    connect(&process_, &QProcess::finished, this, &AlarmCommand::OnFinished);
    connect(&process_, &QProcess::errorOccurred, this, &AlarmCommand::OnError);
    // Its output goes where the program's goes; nothing is read here. Its input is empty:
    // the program's own may be the heights (--input -), which are not the command's.
    process_.setProcessChannelMode(QProcess::ForwardedChannels);
}

AlarmCommand::~AlarmCommand() {
    disconnect(&process_, nullptr, this, nullptr);
    // The program is ending: a run under way is stopped (SIGKILL is answered at once).
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(1000);
    }
}

void AlarmCommand::Run(const AlarmSet& alarms, const AlarmReading& reading) {
    waiting_ = Change{alarms, reading, QDateTime::currentDateTimeUtc()};
    if (process_.state() == QProcess::NotRunning) StartNext();
}

void AlarmCommand::StartNext() {
    if (!waiting_ || command_.isEmpty()) return;
    const Change change = *std::exchange(waiting_, std::nullopt);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : AlarmEnvironment(change.alarms, change.reading, change.time))
        environment.insert(name, value);
    process_.setProcessEnvironment(environment);
    stopping_ = false;
    process_.start(command_.first(), command_.mid(1));
    process_.closeWriteChannel();
    patience_.start();
}

void AlarmCommand::OnFinished(int exitCode, QProcess::ExitStatus status) {
    patience_.stop();
    if (stopping_)
        Report(
            QStringLiteral("did not end within %1 ms and was stopped").arg(patience_.interval()));
    else if (status == QProcess::CrashExit)
        Report(QStringLiteral("ended by a signal"));
    else if (exitCode != 0)
        Report(QStringLiteral("ended with exit status %1").arg(exitCode));
    emit Ended();
    StartNext();
}

void AlarmCommand::OnError(QProcess::ProcessError error) {
    // Only a failed start ends a run here; the other errors come with its finish.
    if (error != QProcess::FailedToStart) return;
    patience_.stop();
    Report(QStringLiteral("could not be started: ") + process_.errorString());
    emit Ended();
    StartNext();
}

void AlarmCommand::Report(const QString& what) {
    ReportLine(("--on-alarm " + command_.join(QLatin1Char(' ')) + ": " + what).toStdString());
}

}  // namespace app
