// Solid and linear-gradient brushes.
#pragma once

#include <QBrush>
#include <vector>

#include "platform/drawing/graphics_status.h"
#include "platform/drawing/graphics_types.h"

namespace platform {

QColor QColorFromArgb(ARGB argb);

class Brush : public StatusKeeper {
public:
    virtual ~Brush() = default;
    bool IsValid() const { return valid_; }
    virtual const QBrush& QtBrush() const { return brush_; }

protected:
    Brush() = default;
    mutable QBrush brush_;
    bool valid_ = false;
};

class SolidBrush : public Brush {
public:
    explicit SolidBrush(ARGB color);
};

// Thin diagonal lines (lower left to upper right) in one colour on a transparent
// background, a few device pixels apart.
class HatchBrush : public Brush {
public:
    explicit HatchBrush(ARGB foreColor);
};

// A gradient between two colours over a rectangle. Horizontal mode varies the colour along
// x only; tile wrap repeats it beyond the rectangle.
class LinearGradientBrush : public Brush {
public:
    LinearGradientBrush(const RectF& rect, ARGB color1, ARGB color2, LinearGradientMode mode);
    Status SetWrapMode(WrapMode mode);
    // factors[i] is the share of the second colour at positions[i] (fractions of the
    // rectangle, 0 first and 1 last); the mix is linear between positions.
    Status SetBlend(const float* factors, const float* positions, int count);

    const RectF& Rect() const { return rect_; }
    LinearGradientMode Mode() const { return mode_; }
    // The colour at `fraction` of the rectangle (0 its start, 1 its end), with the blend
    // and the wrap mode applied.
    QRgb ColorAt(float fraction) const;
    // Built on first use only: the bar's fill mostly never needs the raster engine's brush.
    const QBrush& QtBrush() const override;

private:
    RectF rect_;
    ARGB color1_ = 0;
    ARGB color2_ = 0;
    LinearGradientMode mode_ = LinearGradientMode::Horizontal;
    WrapMode wrap_ = WrapMode::Tile;
    std::vector<float> factors_{0.0f, 1.0f};
    std::vector<float> positions_{0.0f, 1.0f};
    mutable bool brushBuilt_ = false;
};

}  // namespace platform
