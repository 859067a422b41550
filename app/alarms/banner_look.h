// How the alarm banner looks for the alarm it names (ShownAlarm), as a plain value: told
// apart by brightness, border and pattern as well as by colour, so that it reads in greyscale.
//   - no alarm: the dialog's face, a thin grey border, grey text;
//   - active and acknowledged: a solid fill in the alarm's colour (red for a limit, amber
//     for a warning, near-black for a sensor), a heavy black border;
//   - active and unacknowledged: the same, alternating with its inverse (the face with text
//     and border in the alarm's ink) at each flash;
//   - cleared and unacknowledged: never a solid fill: the face, hatched, with a dashed border,
//     the hatching coming and going at each flash.
#pragma once

#include <QColor>
#include <Qt>

#include "app/alarms/alarm_set.h"

namespace app {

struct BannerLook {
    QColor fill;
    QColor text;
    QColor border;
    int borderWidth = 1;
    Qt::PenStyle borderStyle = Qt::SolidLine;
    bool hatched = false;
    bool operator==(const BannerLook&) const = default;
};

// The banner's look for `alarms` in the flash phase `flashOn` (ignored when nothing waits
// for acknowledgement), over the dialog's face colour.
BannerLook LookOfBanner(const AlarmSet& alarms, bool flashOn, QColor face);

// The period of one flash phase: on and off make 1.5 flashes a second.
inline constexpr int kBannerFlashPhaseMs = 333;

}  // namespace app
