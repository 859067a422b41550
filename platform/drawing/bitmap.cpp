/*
 * Allocates pixel surfaces from the pixel buffer pool, and copies and compares them row by row.
 * The public constructor and Clone() both obtain their image from MakePooledImage(), which ties
 * the pooled block to the QImage through a cleanup callback. A null image_ marks a bitmap that
 * could not be made, and the other methods test for it first. width_ and height_ are in drawing
 * units, whereas copying and comparing work in device pixels.
 */
#include "platform/drawing/bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/drawing/pixel_buffer_pool.h"

namespace platform {
namespace {

// QImage hands its cleanup function a single pointer, but releasing a block takes both address and
// size, so the two travel together.
struct PooledImage {
    unsigned char* data;
    std::size_t bytes;
};

void ReturnToPool(void* info) {
    auto* pooled = static_cast<PooledImage*>(info);
    ReleasePixelBuffer(pooled->data, pooled->bytes);
    delete pooled;
}

// An image over a pooled block; null when the block cannot be had.
QImage MakePooledImage(int pixelWidth, int pixelHeight, Status* status) {
    // Four bytes a pixel keep each row 32-bit aligned, as QImage requires, without padding: 100 x
    // 50 pixels take 400 bytes a row and 20000 in all.
    const qsizetype bytesPerLine = qsizetype(pixelWidth) * 4;
    const std::size_t bytes = std::size_t(bytesPerLine) * std::size_t(pixelHeight);
    unsigned char* data = AcquirePixelBuffer(bytes);
    if (!data) {
        *status = Status::OutOfMemory;
        return {};
    }
    auto* info = new PooledImage{data, bytes};
    QImage image(data, pixelWidth, pixelHeight, bytesPerLine, QImage::Format_ARGB32_Premultiplied,
                 ReturnToPool, info);
    if (image.isNull()) {
        ReturnToPool(info);
        *status = Status::OutOfMemory;
    }
    return image;
}

}  // namespace

Bitmap::Bitmap(int width, int height, double devicePixelRatio) {
    if (TakeCreationFailure(ObjectKind::Bitmap)) {
        Record(Status::OutOfMemory);
        return;
    }
    // Written as !(ratio > 0) so that NaN, which fails every ordered comparison, is refused too.
    if (width <= 0 || height <= 0 || !(devicePixelRatio > 0) || !std::isfinite(devicePixelRatio)) {
        Record(Status::InvalidParameter);
        return;
    }
    // The sizes stay in double until the limits are checked, so the casts to int below cannot
    // overflow. A side of 101 at ratio 1.25 gives 126.25, hence 126 pixels.
    const double pw = std::max(1.0, std::round(width * devicePixelRatio));
    const double ph = std::max(1.0, std::round(height * devicePixelRatio));
    if (pw > kMaxSide || ph > kMaxSide) {
        Record(Status::InvalidParameter);
        return;
    }
    // Two sides within kMaxSide can still be too much together: 32767 x 32767 pixels would need
    // about 4 GiB.
    if (pw * ph * 4 > double(kMaxBytes)) {
        Record(Status::OutOfMemory);
        return;
    }
    Status status = Status::Ok;
    image_ = MakePooledImage(int(pw), int(ph), &status);
    if (image_.isNull()) {
        Record(status);
        return;
    }
    image_.setDevicePixelRatio(devicePixelRatio);
    width_ = width;
    height_ = height;
    std::memset(image_.bits(), 0, std::size_t(image_.sizeInBytes()));
}

Bitmap::~Bitmap() = default;

// The result is never a null pointer. A failure is recorded on both the copy and this bitmap, and
// the copy then has no pixels.
std::unique_ptr<Bitmap> Bitmap::Clone() const {
    std::unique_ptr<Bitmap> copy(new Bitmap());
    if (TakeCreationFailure(ObjectKind::Bitmap)) {
        copy->Record(Status::OutOfMemory);
        Record(Status::OutOfMemory);
        return copy;
    }
    if (image_.isNull()) {
        copy->Record(Status::InvalidParameter);
        Record(Status::InvalidParameter);
        return copy;
    }
    Status status = Status::Ok;
    copy->image_ = MakePooledImage(image_.width(), image_.height(), &status);
    if (copy->image_.isNull()) {
        copy->Record(status);
        Record(status);
        return copy;
    }
    copy->image_.setDevicePixelRatio(image_.devicePixelRatio());
    copy->width_ = width_;
    copy->height_ = height_;
    std::memcpy(copy->image_.bits(), image_.constBits(), std::size_t(image_.sizeInBytes()));
    return copy;
}

unsigned Bitmap::GetWidth() const { return image_.isNull() ? 0 : unsigned(width_); }

unsigned Bitmap::GetHeight() const { return image_.isNull() ? 0 : unsigned(height_); }

QRect Bitmap::CoveringRect() const {
    if (image_.isNull()) return {};
    // The small allowance keeps an exact quotient (400 / 2) from rounding up.
    const double ratio = image_.devicePixelRatio();
    // Three units at ratio 1.5 are backed by 5 pixels; 5 / 1.5 is 3.33, so the covering side is 4.
    return QRect(0, 0, int(std::ceil(image_.width() / ratio - 1e-9)),
                 int(std::ceil(image_.height() / ratio - 1e-9)));
}

void Bitmap::CopyPixelsFrom(const Bitmap& source, const QRect& pixels) {
    if (image_.isNull() || source.image_.size() != image_.size() ||
        source.image_.format() != image_.format())
        return;
    // The sizes are equal, so clipping to this image keeps the row copies inside both buffers.
    const QRect area = pixels & image_.rect();
    if (area.isEmpty()) return;
    const std::size_t rowBytes = std::size_t(area.width()) * 4;
    for (int y = area.top(); y <= area.bottom(); ++y)
        std::memcpy(image_.scanLine(y) + std::size_t(area.left()) * 4,
                    source.image_.constScanLine(y) + std::size_t(area.left()) * 4, rowBytes);
}

QRect Bitmap::DifferenceBox(const Bitmap& other) const {
    if (image_.isNull() || other.image_.size() != image_.size() ||
        other.image_.format() != image_.format())
        return image_.rect();
    // The box starts inside out, so the first differing pixel sets all four edges; right still at
    // -1 means none differed.
    int left = image_.width(), right = -1, top = image_.height(), bottom = -1;
    for (int y = 0; y < image_.height(); ++y) {
        const auto* a = reinterpret_cast<const quint32*>(image_.constScanLine(y));
        const auto* b = reinterpret_cast<const quint32*>(other.image_.constScanLine(y));
        for (int x = 0; x < image_.width(); ++x) {
            if (a[x] == b[x]) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Must round as the Bitmap constructor does, or a surface would no longer match its widget pixel
// for pixel.
QSize DevicePixelSize(QSize size, double ratio) {
    return QSize(std::max(1, int(std::lround(size.width() * ratio))),
                 std::max(1, int(std::lround(size.height() * ratio))));
}

}  // namespace platform
