// How the reading's state and zone show on a frame, in ways that survive a greyscale
// picture: the hook's colour, weight and line, and the marks of the limits on the bar.
#pragma once

#include "gauge/model/hook_gauge_data.h"
#include "platform/drawing/graphics_types.h"

// The ropes and the hook of a reading:
// - live: today's ropes and hook;
// - stale: greyed; lost: as live, beside a hatched bar; waiting (or no value): not drawn;
// - a warning zone draws the hook amber and twice as heavy, a limit zone red and three
//   times as heavy (whatever the state, so an old reading still shows where it stood).
struct HookLook {
    bool drawn = true;
    platform::ARGB ropeColor = 0;
    platform::ARGB hookColor = 0;
    float hookWidth = 1;  // the ropes are always one unit wide
};
HookLook HookLookOf(const HookGaugeData& data);

// The marks of the thresholds on the bar: limits as solid red lines, warnings as dashed
// amber ones.
inline constexpr platform::ARGB kLimitMarkColor = 0xFFD00000;
inline constexpr platform::ARGB kWarningMarkColor = 0xFFE08000;
// The hatching over the bar of a lost reading.
inline constexpr platform::ARGB kLostHatchColor = 0xFF8C8C8C;
