// An off-screen pixel surface (premultiplied ARGB32) that keeps the status of its last
// failing operation.
#pragma once

#include <QImage>
#include <memory>

#include "platform/drawing/graphics_status.h"

namespace platform {

class Bitmap : public StatusKeeper {
public:
    // Sides above this, or a surface above kMaxBytes, are refused rather than allocated.
    static constexpr int kMaxSide = 32767;
    static constexpr long long kMaxBytes = 512LL * 1024 * 1024;

    // A blank (fully transparent) surface of width x height device-independent pixels,
    // backed by width*ratio x height*ratio device pixels. When it cannot be made the
    // bitmap holds no pixels (IsValid() is false) and LastStatus() says why.
    Bitmap(int width, int height, double devicePixelRatio = 1.0);
    ~Bitmap();
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    // An independent deep copy; a copy that fails has no pixels.
    std::unique_ptr<Bitmap> Clone() const;

    bool IsValid() const { return !image_.isNull(); }
    // Size in device-independent pixels (the drawing coordinates).
    unsigned GetWidth() const;
    unsigned GetHeight() const;
    double DevicePixelRatio() const { return image_.isNull() ? 1.0 : image_.devicePixelRatio(); }

    QImage& Image() { return image_; }
    const QImage& Image() const { return image_; }

private:
    Bitmap() = default;
    QImage image_;
};

}  // namespace platform
