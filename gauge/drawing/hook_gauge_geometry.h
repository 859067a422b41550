// Where everything of a hook-gauge frame goes, as plain arithmetic. The layout scales with
// the surface height only; the width only places the bar horizontally.
//
// Cases the drawing has to settle on its own:
// - minimum equal to maximum: there is no range to divide; the hook stands at its bottom
//   (minimum) position and the labels print as usual;
// - a value that is NaN places the hook like a value below the minimum; +/-infinity clamps
//   like any other value out of range;
// - a surface lower than 17 pixels gives a font height of 0 and the texts are skipped.
#pragma once

#include "platform/drawing/graphics_types.h"

struct HookGaugeGeometry {
    float width = 0;  // of the surface: every label has to fit into it
    double u = 0;  // layout unit: a hundredth of the height
    double b = 0;  // bar unit: a hundredth of the bar height
    float barLeft = 0;
    float barTop = 0;
    float barWidth = 0;
    float barHeight = 0;
    double placingValue = 0;  // the value clamped into the range
    double fromTop = 0;       // share of the hook's travel below its top position, 0 to 1
    float hookTop = 0;
    float hookLeft = 0;
    float labelX = 0;
    int fontHeight = 0;  // cell height of the label font, pixels
    platform::PointF maxLabelAnchor;    // line Far, horizontal Near
    platform::PointF minLabelAnchor;    // line Far, horizontal Near
    platform::PointF valueLabelAnchor;  // line Near, horizontal Center
    platform::PointF captionAnchor;     // line Far, horizontal Center
};

HookGaugeGeometry ComputeHookGaugeGeometry(float width, float height, double minValue,
                                           double maxValue, double value);

// Where the top of the hook would stand in the frame of `g` at `value`: the same arithmetic
// as the hook's own, so that a mark drawn there meets the hook's top exactly.
float HookTopAt(const HookGaugeGeometry& g, double minValue, double maxValue, double value);
