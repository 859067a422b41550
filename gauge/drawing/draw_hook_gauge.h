// Paints one complete frame of the hook gauge: background, cylinder-shaded bar with the
// marks of the reading's limits, the hook on its three rope lines at the position of the
// value, range labels to the right of the bar, value and unit under it, caption above it;
// the reading's state and zone change the hook and the value label (reading_look.h).
// Everything is drawn afresh on every call.
//
// `pixelRect` is filled with the background; of `layoutRect` only the width and height are
// read, and all geometry is measured from the surface origin (see hook_gauge_geometry.h for
// ranges without width, non-finite values and surfaces too low for text). Failures of single
// drawing calls are recorded in the context and the frame goes on; a brush, pen, font or
// format that cannot be made leaves only its own elements out. The context is left with
// high-quality smoothing; its text rendering hint is restored.
#pragma once

#include "gauge/model/hook_gauge_data.h"
#include "platform/drawing/graphics.h"
#include "platform/drawing/graphics_types.h"

void DrawHookGauge(const platform::Rect& pixelRect, const platform::RectF& layoutRect,
                   platform::Graphics& graphics, const HookGaugeData& data);
