// The model of one hook gauge: what DrawHookGauge reads. The gauge writes its displayed
// value into it before each frame, and the reading's state and zone as they change.
#pragma once

#include <QString>
#include <string>

#include "gauge/model/reading.h"
#include "gauge/model/reading_words.h"
#include "platform/drawing/graphics_types.h"

// How the labels are lettered besides their face: a cell height of their own (ascent plus
// descent in drawing units; 0, as designed: 6 % of the surface's height), the weight (400
// normal, 700 bold) and italic. A host's widget font gives them; the program keeps the
// design.
struct LabelStyle {
    int cellHeight = 0;
    int weight = 400;
    bool italic = false;
    bool operator==(const LabelStyle&) const = default;
};

class HookGaugeData {
public:
    HookGaugeData();
    // Every field back to its default; the background reads the system button-face colour
    // once, here, so a later change of the colour scheme does not reach the gauge.
    void SetDefaults();

    platform::ARGB backgroundColor = 0;
    double minValue = 0;
    double maxValue = 100;
    double value = 0;
    QString unit;
    platform::ARGB textColor = 0xFF000000;
    QString caption;
    // The face of every label; the gauge was designed with Tahoma.
    QString fontFace;
    LabelStyle labelStyle;
    // Digits after the decimal point of the value label; 0 prints whole numbers.
    int decimals = 0;

    // The reading beside the value. A live reading in the normal zone without limits draws
    // exactly the gauge as it always was.
    ReadingState state = ReadingState::Live;
    // Whether any value has arrived: a source lost before its first value has none to show.
    bool hasValue = true;
    int staleSeconds = 0;  // the age of a stale reading, whole seconds, or kUnknownStaleAge
    // Why a lost reading is lost, in a few words of the program's language ("连接被拒"),
    // UTF-8; printed after the state's words; empty: no reason told. A plain string: every
    // thread that draws or describes the reading holds a copy of its own.
    std::string lostReason;
    ReadingZone zone = ReadingZone::Normal;  // of the latest reading, not the eased value
    GaugeLimits limits;
    // The state's and zone's words on the value label; the program's own by default.
    ReadingWords words;
};
