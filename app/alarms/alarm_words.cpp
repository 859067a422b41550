#include "app/alarms/alarm_words.h"

#include <QStringList>

namespace app {

QString AlarmName(AlarmKind kind) {
    switch (kind) {
        case AlarmKind::Warning:
            return QStringLiteral("警告报警");
        case AlarmKind::Sensor:
            return QStringLiteral("传感器报警");
        case AlarmKind::Limit:
            return QStringLiteral("超限报警");
    }
    return {};
}

QString AlarmStateWords(AlarmState state) {
    switch (state) {
        case AlarmState::Gone:
            return {};
        case AlarmState::ActiveUnacknowledged:
            return QStringLiteral("未确认");
        case AlarmState::ActiveAcknowledged:
            return QStringLiteral("已确认");
        case AlarmState::ClearedUnacknowledged:
            return QStringLiteral("已恢复，未确认");
    }
    return {};
}

QString BannerHeadline(const AlarmSet& alarms) {
    const std::optional<AlarmKind> shown = ShownAlarm(alarms);
    if (!shown) return QStringLiteral("无报警");
    return AlarmName(*shown) + QStringLiteral("，") + AlarmStateWords(alarms.Of(*shown));
}

QString BannerDetails(const AlarmSet& alarms, bool soundMissing) {
    QStringList parts;
    if (AnyUnacknowledged(alarms))
        parts << QStringLiteral("%1 确认 · %2 消音")
                     .arg(QLatin1String(kAcknowledgeKeyName), QLatin1String(kSilenceKeyName));
    // Silenced matters only while an alarm would sound without it.
    if (alarms.silenced && SoundOf(AlarmSet{alarms.states, false}) != AlarmSound::None)
        parts << QStringLiteral("已消音");
    if (soundMissing) parts << QStringLiteral("无声音设备");
    return parts.join(QStringLiteral(" · "));
}

}  // namespace app
