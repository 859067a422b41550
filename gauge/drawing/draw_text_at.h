// Draws a text centred on a point, optionally turned about that point.
#pragma once

#include "gauge/drawing/gfont.h"
#include "platform/drawing/graphics.h"
#include "platform/drawing/graphics_types.h"

// Angles strictly inside this bound count as no rotation: the single-precision 0.0001,
// widened to double.
inline constexpr double kNoRotationBound = double(0.0001f);

// Draws `text` (zero-terminated UTF-16, or null) with the font and brush that `font` holds
// realised for `graphics`, its box (advance width by line height) centred on `point` both
// ways, anti-aliased. A non-zero `angle` (degrees, clockwise on the screen) turns the text
// about the point; the context's world transform is the same afterwards. A null text
// returns at once and leaves the context untouched. An unrealised font draws nothing and
// records the failure in the context. If the matrices for a turned text cannot be made,
// nothing is drawn and the world transform stays as it was.
void DrawTextAt(const GFont& font, const platform::PointF& point, double angle,
                const char16_t* text, platform::Graphics& graphics);
