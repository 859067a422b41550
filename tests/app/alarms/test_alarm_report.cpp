// What the site receives: the alarm topic's JSON, the --on-alarm command's environment, and
// the commands the topic's /set takes.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <map>

#include "app/alarms/alarm_report.h"

namespace {

using app::AlarmSet;
using app::AlarmState;

const QDateTime kTime = QDateTime::fromString("2026-05-01T10:30:00.250+02:00", Qt::ISODateWithMs);

TEST(AlarmReport, TheJsonSaysEachAlarmTheHighestTheReadingAndTheTime) {
    struct Case {
        AlarmSet alarms;
        app::AlarmReading reading;
        const char* json;
    };
    // The alarm sets list warning, sensor, limit, while the JSON has its keys in alphabetical
    // order, so the same states appear there the other way round. A missing height and a missing
    // highest alarm are written as null rather than left out.
    const Case cases[] = {
        {{},
         {std::nullopt, ReadingState::Waiting},
         R"({"alarms":{"limit":"gone","sensor":"gone","warning":"gone"},"height":null,)"
         R"("highest":null,"online":true,"reading":"waiting","silenced":false,)"
         R"("time":"2026-05-01T08:30:00.250Z"})"},
        {{{AlarmState::ActiveAcknowledged, AlarmState::Gone, AlarmState::ActiveUnacknowledged},
          true},
         {37.5, ReadingState::Live},
         R"({"alarms":{"limit":"active-unacknowledged","sensor":"gone",)"
         R"("warning":"active-acknowledged"},"height":37.5,"highest":"limit","online":true,)"
         R"("reading":"live","silenced":true,"time":"2026-05-01T08:30:00.250Z"})"},
        {{{AlarmState::Gone, AlarmState::ClearedUnacknowledged, AlarmState::Gone}, false},
         {-2.25, ReadingState::Stale},
         R"({"alarms":{"limit":"gone","sensor":"cleared-unacknowledged","warning":"gone"},)"
         R"("height":-2.25,"highest":"sensor","online":true,"reading":"stale",)"
         R"("silenced":false,"time":"2026-05-01T08:30:00.250Z"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // The comparison is byte for byte, so a change in spacing, key order or number format
        // fails as well.
        EXPECT_EQ(app::AlarmJson(c.alarms, c.reading, kTime), QByteArray(c.json));
    }
    // The offline message is told apart by its online field, which is true in each report above.
    const QJsonObject offline = QJsonDocument::fromJson(app::OfflineAlarmJson()).object();
    EXPECT_EQ(offline.value("online"), QJsonValue(false));
}

TEST(AlarmReport, TheCommandsEnvironmentCarriesTheSameFields) {
    // The warning and the sensor are both active here, and the sensor ranks higher, so it is the
    // one expected as the highest.
    const AlarmSet alarms{
        {AlarmState::ActiveUnacknowledged, AlarmState::ActiveUnacknowledged, AlarmState::Gone},
        false};
    const app::AlarmReading reading{0.1, ReadingState::Lost};
    // Collected into a map, the variables can come in any order, but a missing or additional name
    // still fails the comparison.
    std::map<QString, QString> env;
    for (const auto& [name, value] : app::AlarmEnvironment(alarms, reading, kTime))
        env[name] = value;
    const std::map<QString, QString> expected = {
        {"LIFTVIEW_ALARM_HIGHEST", "sensor"},
        {"LIFTVIEW_ALARM_WARNING", "active-unacknowledged"},
        {"LIFTVIEW_ALARM_SENSOR", "active-unacknowledged"},
        {"LIFTVIEW_ALARM_LIMIT", "gone"},
        {"LIFTVIEW_ALARM_SILENCED", "0"},
        {"LIFTVIEW_HEIGHT", "0.1"},  // the shortest text that reads back the same
        {"LIFTVIEW_READING", "lost"},
        {"LIFTVIEW_ALARM_TIME", "2026-05-01T08:30:00.250Z"},
        {"LIFTVIEW_ALARM_JSON", QString::fromUtf8(app::AlarmJson(alarms, reading, kTime))},
    };
    EXPECT_EQ(env, expected);
    std::map<QString, QString> none;
    // With no alarm standing the highest is the word "none", where the JSON has null, and an
    // unread height is empty text.
    for (const auto& [name, value] : app::AlarmEnvironment({}, {}, kTime)) none[name] = value;
    EXPECT_EQ(none["LIFTVIEW_ALARM_HIGHEST"], "none");
    EXPECT_EQ(none["LIFTVIEW_HEIGHT"], "");
}

TEST(AlarmReport, OnlyAcknowledgeAndSilenceAreCommands) {
    struct Case {
        const char* payload;
        std::optional<app::RemoteCommand> command;
    };
    // Blanks and line ends around the word are ignored, so " silence\n" is accepted. Otherwise the
    // whole payload must be exactly the lower-case word: capitals, further words and JSON give no
    // command.
    const Case cases[] = {
        {"acknowledge", app::RemoteCommand::Acknowledge},
        {" silence\n", app::RemoteCommand::Silence},
        {"ACKNOWLEDGE", std::nullopt},
        {"acknowledge all", std::nullopt},
        {"", std::nullopt},
        {"{\"command\":\"silence\"}", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.payload);
        EXPECT_EQ(app::ReadRemoteCommand(c.payload), c.command);
    }
}

}  // namespace
