// The --on-alarm command run for real: the fields in its environment and nothing on its
// input, one run at a time with only the latest change waiting, a run that takes too long
// stopped, and a program that cannot start ending its run all the same.
#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "app/alarms/alarm_command.h"

namespace {

using app::AlarmState;

constexpr int kPatienceMs = 20000;  // for a loaded machine; never a measurement

const app::AlarmSet kLimit{{AlarmState::Gone, AlarmState::Gone, AlarmState::ActiveUnacknowledged},
                           false};

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(AlarmCommand, GetsTheFieldsInItsEnvironmentAndAnEmptyInput) {
    QTemporaryDir dir;
    const QString out = dir.filePath("out");
    // The test's own shell script; the program itself runs the command without one.
    app::AlarmCommand command(
        {"sh", "-c",
         "read line; printf '%s|%s|%s|%s' \"$LIFTVIEW_ALARM_HIGHEST\" \"$LIFTVIEW_ALARM_LIMIT\" "
         "\"$LIFTVIEW_HEIGHT\" \"$line\" >\"$0\"",
         out});
    QSignalSpy ended(&command, &app::AlarmCommand::Ended);
    command.Run(kLimit, {37, ReadingState::Live});
    ASSERT_TRUE(ended.wait(kPatienceMs));
    EXPECT_EQ(Contents(out), "limit|active-unacknowledged|37|");
}

TEST(AlarmCommand, RunsOneAtATimeAndOnlyTheLatestChangeWaits) {
    QTemporaryDir dir;
    const QString out = dir.filePath("out");
    app::AlarmCommand command({"sh", "-c", "echo \"$LIFTVIEW_HEIGHT\" >>\"$0\"; sleep 0.3", out});
    QSignalSpy ended(&command, &app::AlarmCommand::Ended);
    for (double height : {1.0, 2.0, 3.0}) command.Run(kLimit, {height, ReadingState::Live});
    EXPECT_TRUE(command.Running());
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended.count() == 2; }, kPatienceMs));
    EXPECT_FALSE(command.Running());
    EXPECT_EQ(Contents(out), "1\n3\n");
}

TEST(AlarmCommand, ARunThatTakesTooLongIsStoppedAndOneThatCannotStartEnds) {
    app::AlarmCommand hanging({"sleep", "1000"}, 200);
    QSignalSpy hangingEnded(&hanging, &app::AlarmCommand::Ended);
    hanging.Run(kLimit, {});
    ASSERT_TRUE(hangingEnded.wait(kPatienceMs));
    EXPECT_FALSE(hanging.Running());

    app::AlarmCommand missing({"/nonexistent/liftview-relay"});
    QSignalSpy missingEnded(&missing, &app::AlarmCommand::Ended);
    missing.Run(kLimit, {});
    EXPECT_TRUE(missingEnded.count() == 1 || missingEnded.wait(kPatienceMs));
    EXPECT_FALSE(missing.Running());
}

}  // namespace
