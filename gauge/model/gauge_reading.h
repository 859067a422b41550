// What one shown gauge frame says, for whoever presents it to assistive technology: the
// value as printed under the bar (with the label's decimals), the range of the bar, the
// printed value with its unit (the state's words when there is no value), and the reading's
// state, zone and stale age.
#pragma once

#include <QString>
#include <string>

#include "gauge/model/reading.h"

struct GaugeReading {
    double value = 0;
    double minimum = 0;
    double maximum = 0;
    QString text;  // empty: the frame carries no reading (an intro frame)
    ReadingState state = ReadingState::Live;
    ReadingZone zone = ReadingZone::Normal;
    int staleSeconds = 0;
    std::string lostReason{};  // why a lost reading is lost, in a few words (UTF-8); may be empty
    bool operator==(const GaugeReading&) const = default;
};

// The description a screen reader gives of the program's gauge: the text, then the state
// (with the age when stale) and the zone in the program's words, joined by full-width
// commas ("20 m，实时，正常"); only the text when there is no value (waiting).
QString ReadingDescription(const GaugeReading& reading);
