// The --on-alarm command: run on each change of the alarms, without a shell (the command
// line is split into a program and its arguments once, at start), with the alarm's fields
// in its environment (alarm_report.h). It never holds up the window: at most one runs at a
// time, a change while it runs is kept (the latest only) and runs once it has ended, and one
// still running after kPatience is stopped. Failures (cannot start, exit status other than 0,
// killed by a signal, stopped for taking too long) are reported on standard error. UI thread.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QTimer>
#include <optional>

#include "app/alarms/alarm_report.h"

namespace app {

class AlarmCommand : public QObject {
    Q_OBJECT
public:
    static constexpr int kPatienceMs = 10'000;

    // `command`: a program and its arguments, as QProcess::splitCommand makes them; a run
    // is stopped after `patienceMs`.
    explicit AlarmCommand(QStringList command, int patienceMs = kPatienceMs);
    ~AlarmCommand() override;

    void Run(const AlarmSet& alarms, const AlarmReading& reading);
    // Whether a run is under way (for tests).
    bool Running() const { return process_.state() != QProcess::NotRunning; }

signals:
    // A run has ended, well or not (for tests).
    void Ended();

private:
    struct Change {
        AlarmSet alarms;
        AlarmReading reading;
        QDateTime time;
    };
    void StartNext();
    void OnFinished(int exitCode, QProcess::ExitStatus status);
    void OnError(QProcess::ProcessError error);
    void Report(const QString& what);

    QStringList command_;
    QProcess process_;
    QTimer patience_;
    std::optional<Change> waiting_;
    bool stopping_ = false;  // stopped for taking too long
};

}  // namespace app
