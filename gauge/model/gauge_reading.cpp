#include "gauge/model/gauge_reading.h"

#include "gauge/model/reading_words.h"

QString ReadingDescription(const GaugeReading& reading) {
    if (reading.text.isEmpty() || reading.state == ReadingState::Waiting) return reading.text;
    // The program's gauge describes its reading in its own words.
    const ReadingWords words;
    const QString comma = QStringLiteral("，");
    return reading.text + comma +
           StateWords(words, reading.state, reading.staleSeconds,
                      QString::fromStdString(reading.lostReason)) +
           comma + ZoneWord(words, reading.zone);
}
