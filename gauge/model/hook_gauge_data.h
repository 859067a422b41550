// The model of one hook gauge: what DrawHookGauge reads. After construction only `value`
// changes (the gauge writes its displayed value into it before each frame).
#pragma once

#include <QString>

#include "platform/drawing/graphics_types.h"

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
    // Digits after the decimal point of the value label; 0 prints whole numbers.
    int decimals = 0;
};
