// What a frame is drawn from. Two frames with equal inputs are the same picture, so the
// render worker decides from these, not from pixels, whether a wake-up has anything new to
// show and how much of the window the new frame changes.
#pragma once

#include <QSize>
#include <QString>
#include <string>

#include "gauge/model/hook_gauge_data.h"
#include "platform/drawing/graphics_types.h"

// One hook-gauge frame: the displayed value, the surface and every model field the drawing
// reads.
struct GaugeFrameInputs {
    double value = 0;
    QSize size;
    double ratio = 1;
    double minValue = 0;
    double maxValue = 0;
    QString unit;
    QString caption;
    platform::ARGB backgroundColor = 0;
    platform::ARGB textColor = 0;
    QString fontFace;
    LabelStyle labelStyle;
    int decimals = 0;
    ReadingState state = ReadingState::Live;
    GaugeLimits limits;
    // Drawn with the value, by the hook and the value label only.
    bool hasValue = true;
    int staleSeconds = 0;
    std::string lostReason;
    ReadingZone zone = ReadingZone::Normal;
    ReadingWords words;

    static GaugeFrameInputs Of(const HookGaugeData& data, QSize size, double ratio);
    // Everything but the value's own elements agrees (the value, whether there is one, the
    // stale age, the lost reason and the zone; the words count as the whole picture's): the
    // frames differ only where the hook and the value label are drawn.
    bool SameExceptValue(const GaugeFrameInputs& other) const;
    // The same picture. Values compare by their bits: 0 and -0 print differently ("-0"),
    // and a NaN is the same picture as itself.
    bool operator==(const GaugeFrameInputs& other) const;
};

// One intro frame: the countdown digit on a surface of a size and ratio and colour.
struct IntroFrameInputs {
    int digit = 0;
    QSize size;
    double ratio = 1;
    platform::ARGB backgroundColor = 0;

    bool operator==(const IntroFrameInputs& other) const = default;
};
