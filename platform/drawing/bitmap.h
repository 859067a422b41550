// An off-screen pixel surface (premultiplied ARGB32) that keeps the status of its last
// failing operation.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <memory>

#include "platform/drawing/graphics_status.h"

namespace platform {

class Bitmap : public StatusKeeper {
public:
    // Sides above this, or a surface above kMaxBytes, are refused rather than allocated.
    static constexpr int kMaxSide = 32767;
    static constexpr long long kMaxBytes = 512LL * 1024 * 1024;

    // A blank (fully transparent) surface of width x height device-independent pixels,
    // backed by as many device pixels as a widget of that size has at that ratio
    // (DevicePixelSize), so that it reaches the screen one pixel for one. When it cannot be
    // made the bitmap holds no pixels (IsValid() is false) and LastStatus() says why.
    Bitmap(int width, int height, double devicePixelRatio = 1.0);
    ~Bitmap();
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    // An independent deep copy; a copy that fails has no pixels.
    std::unique_ptr<Bitmap> Clone() const;

    bool IsValid() const { return !image_.isNull(); }
    // Size in device-independent pixels (the drawing coordinates), as it was asked for.
    unsigned GetWidth() const;
    unsigned GetHeight() const;
    double DevicePixelRatio() const { return image_.isNull() ? 1.0 : image_.devicePixelRatio(); }
    // The smallest rectangle from the origin, in whole drawing units, that covers every
    // device pixel: at a fractional ratio one unit wider or taller than the drawing size
    // where the last column or row of pixels is only partly inside it.
    QRect CoveringRect() const;
    // Copies the pixels of `pixels` (device pixels) from a bitmap of the same pixel size.
    void CopyPixelsFrom(const Bitmap& source, const QRect& pixels);
    // The box around every device pixel that differs from `other`'s (of the same pixel
    // size); empty when none does.
    QRect DifferenceBox(const Bitmap& other) const;

    QImage& Image() { return image_; }
    const QImage& Image() const { return image_; }

private:
    Bitmap() = default;
    QImage image_;
    int width_ = 0;
    int height_ = 0;
};

// The device pixels of a widget of `size` at `ratio`, counted as Qt counts them for its
// windows and grabs: each side rounded to the nearest whole pixel (at least one).
QSize DevicePixelSize(QSize size, double ratio);

}  // namespace platform
