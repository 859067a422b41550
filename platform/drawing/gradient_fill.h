// A fast fill of an axis-aligned rectangle with a horizontal linear gradient, written
// straight into a premultiplied ARGB32 image. The raster engine's general gradient path
// costs about 180 us for the gauge's bar; this one computes each column's colour once and
// copies rows. Same coverage rules as the raster engine: with anti-aliasing, partial edge
// pixels get their covered share; without, a pixel is filled when its centre is inside.
#pragma once

#include <QImage>
#include <QTransform>

#include "platform/drawing/graphics_types.h"

namespace platform {

class LinearGradientBrush;

// Fills `rect` (drawing coordinates, mapped to the image by `toDevice`) with `brush`,
// source-over. Returns false, touching nothing, when the case is not one it handles (a
// transform that rotates or shears, a vertical gradient, an image of another format); the
// caller then fills through the raster engine.
bool FillRectWithHorizontalGradient(QImage& image, const QTransform& toDevice, bool antialias,
                                    const LinearGradientBrush& brush, const RectF& rect);

}  // namespace platform
