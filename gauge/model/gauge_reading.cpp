#include "gauge/model/gauge_reading.h"

#include "gauge/model/reading_words.h"

QString ReadingDescription(const GaugeReading& reading) {
    if (reading.text.isEmpty() || reading.state == ReadingState::Waiting) return reading.text;
    const QString comma = QStringLiteral("，");
    return reading.text + comma + StateWords(reading.state, reading.staleSeconds,
                                                    QString::fromStdString(reading.lostReason)) + comma +
           ZoneWord(reading.zone);
}
