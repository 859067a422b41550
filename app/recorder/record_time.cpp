#include "app/recorder/record_time.h"

#include <QDateTime>
#include <QTimeZone>
#include <chrono>

namespace recorder {

std::string IsoTime(std::int64_t timeMs, TimeZoneChoice zone) {
    const QDateTime utc = QDateTime::fromMSecsSinceEpoch(timeMs, QTimeZone::utc());
    if (zone == TimeZoneChoice::Utc)
        return utc.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ")).toStdString();
    // Local time with its offset written out, so the text means one instant.
    const QDateTime local = utc.toLocalTime();
    const int offset = local.offsetFromUtc();
    const int minutes = (offset < 0 ? -offset : offset) / 60;
    const QString sign = offset < 0 ? QStringLiteral("-") : QStringLiteral("+");
    return (local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + sign +
            QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0'))
                .arg(minutes % 60, 2, 10, QLatin1Char('0')))
        .toStdString();
}

std::optional<std::int64_t> ParseIsoTime(const std::string& text, TimeZoneChoice zone) {
    QString given = QString::fromStdString(text).trimmed();
    if (given.size() == 10) given += QStringLiteral("T00:00:00");
    QDateTime time = QDateTime::fromString(given, Qt::ISODateWithMs);
    if (!time.isValid()) return std::nullopt;
    // Without "Z" or an offset Qt reads local time; the UTC choice reads the same fields
    // as UTC.
    const bool zoned = given.endsWith(QLatin1Char('Z')) ||
                       given.right(6).contains(QLatin1Char('+')) ||
                       (given.size() > 19 && given.right(6).startsWith(QLatin1Char('-')));
    if (!zoned && zone == TimeZoneChoice::Utc) time.setTimeZone(QTimeZone::utc());
    return time.toMSecsSinceEpoch();
}

std::int64_t MonotonicMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::optional<std::int64_t> ClockJump(std::int64_t offsetBeforeMs, std::int64_t offsetNowMs,
                                      std::int64_t thresholdMs) {
    const std::int64_t jump = offsetNowMs - offsetBeforeMs;
    if (jump > thresholdMs || jump < -thresholdMs) return jump;
    return std::nullopt;
}

}  // namespace recorder
