/*
 * Puts the alarm state into words for machines and reads the site's commands back. The name
 * functions supply the fixed words, AlarmObject gathers them with height, reading state and time,
 * and AlarmJson writes that object out. AlarmEnvironment spreads the same values over separate
 * variables and adds the whole JSON as one more.
 */
#include "app/alarms/alarm_report.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLocale>

namespace app {
namespace {

// A kind left out here would be missing from the "alarms" object. The order does not matter, as
// QJsonObject keeps its keys sorted.
constexpr AlarmKind kKinds[] = {AlarmKind::Warning, AlarmKind::Sensor, AlarmKind::Limit};

// Converted to UTC first, so the text ends in Z whatever time zone the caller's value has.
QString TimeText(const QDateTime& time) {
    return time.toUTC().toString(Qt::ISODateWithMs);
}

QJsonObject AlarmObject(const AlarmSet& alarms, const AlarmReading& reading,
                        const QDateTime& time) {
    QJsonObject states;
    for (AlarmKind kind : kKinds)
        states.insert(QLatin1String(AlarmKindName(kind)),
                      QLatin1String(AlarmStateName(alarms.Of(kind))));
    const std::optional<AlarmKind> highest = HighestAlarm(alarms);
    QJsonObject object;
    // The counterpart of the false in OfflineAlarmJson: a receiver can tell by this key whether
    // the others are there.
    object.insert(QStringLiteral("online"), true);
    // A default QJsonValue is null, so the key stays in the object when no alarm stands; the
    // height below does the same.
    object.insert(QStringLiteral("highest"),
                  highest ? QJsonValue(QLatin1String(AlarmKindName(*highest))) : QJsonValue());
    object.insert(QStringLiteral("alarms"), states);
    object.insert(QStringLiteral("silenced"), alarms.silenced);
    object.insert(QStringLiteral("height"),
                  reading.height ? QJsonValue(*reading.height) : QJsonValue());
    object.insert(QStringLiteral("reading"), QLatin1String(ReadingStateName(reading.state)));
    object.insert(QStringLiteral("time"), TimeText(time));
    return object;
}

}  // namespace

// The words are part of what receivers match on, so renaming an enumerator must not change them.
// The empty string after the switch is reached only by a value outside the enumeration; the two
// functions below are built alike.
const char* AlarmKindName(AlarmKind kind) {
    switch (kind) {
        case AlarmKind::Warning:
            return "warning";
        case AlarmKind::Sensor:
            return "sensor";
        case AlarmKind::Limit:
            return "limit";
    }
    return "";
}

const char* AlarmStateName(AlarmState state) {
    switch (state) {
        case AlarmState::Gone:
            return "gone";
        case AlarmState::ActiveUnacknowledged:
            return "active-unacknowledged";
        case AlarmState::ActiveAcknowledged:
            return "active-acknowledged";
        case AlarmState::ClearedUnacknowledged:
            return "cleared-unacknowledged";
    }
    return "";
}

const char* ReadingStateName(ReadingState state) {
    switch (state) {
        case ReadingState::Waiting:
            return "waiting";
        case ReadingState::Live:
            return "live";
        case ReadingState::Stale:
            return "stale";
        case ReadingState::Lost:
            return "lost";
    }
    return "";
}

QByteArray AlarmJson(const AlarmSet& alarms, const AlarmReading& reading, const QDateTime& time) {
    return QJsonDocument(AlarmObject(alarms, reading, time)).toJson(QJsonDocument::Compact);
}

// Carries no alarm states and no time, since the text is fixed in advance and could not know them.
QByteArray OfflineAlarmJson() {
    return QByteArrayLiteral("{\"online\":false}");
}

// Every variable is present in each run; a missing value shows as "none" for the highest alarm and
// as an empty string for the height. The caller passes one time, so LIFTVIEW_ALARM_TIME and the
// time inside the JSON agree.
std::vector<std::pair<QString, QString>> AlarmEnvironment(const AlarmSet& alarms,
                                                          const AlarmReading& reading,
                                                          const QDateTime& time) {
    const std::optional<AlarmKind> highest = HighestAlarm(alarms);
    return {
        {QStringLiteral("LIFTVIEW_ALARM_HIGHEST"),
         QLatin1String(highest ? AlarmKindName(*highest) : "none")},
        {QStringLiteral("LIFTVIEW_ALARM_WARNING"),
         QLatin1String(AlarmStateName(alarms.Of(AlarmKind::Warning)))},
        {QStringLiteral("LIFTVIEW_ALARM_SENSOR"),
         QLatin1String(AlarmStateName(alarms.Of(AlarmKind::Sensor)))},
        {QStringLiteral("LIFTVIEW_ALARM_LIMIT"),
         QLatin1String(AlarmStateName(alarms.Of(AlarmKind::Limit)))},
        {QStringLiteral("LIFTVIEW_ALARM_SILENCED"), QLatin1String(alarms.silenced ? "1" : "0")},
        {QStringLiteral("LIFTVIEW_HEIGHT"),
         reading.height ? QString::number(*reading.height, 'g', QLocale::FloatingPointShortest)
                        : QString()},
        {QStringLiteral("LIFTVIEW_READING"), QLatin1String(ReadingStateName(reading.state))},
        {QStringLiteral("LIFTVIEW_ALARM_TIME"), TimeText(time)},
        {QStringLiteral("LIFTVIEW_ALARM_JSON"),
         QString::fromUtf8(AlarmJson(alarms, reading, time))},
    };
}

// The match is exact apart from the blanks: "silence" with a line break after it is taken,
// "Silence" is not.
std::optional<RemoteCommand> ReadRemoteCommand(const QByteArray& payload) {
    const QByteArray word = payload.trimmed();
    if (word == "acknowledge") return RemoteCommand::Acknowledge;
    if (word == "silence") return RemoteCommand::Silence;
    return std::nullopt;
}

}  // namespace app
