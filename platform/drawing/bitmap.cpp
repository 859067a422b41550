#include "platform/drawing/bitmap.h"

#include <cmath>
#include <cstring>

#include "platform/drawing/pixel_buffer_pool.h"

namespace platform {
namespace {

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
    if (width <= 0 || height <= 0 || !(devicePixelRatio > 0) || !std::isfinite(devicePixelRatio)) {
        Record(Status::InvalidParameter);
        return;
    }
    const double pw = std::ceil(width * devicePixelRatio);
    const double ph = std::ceil(height * devicePixelRatio);
    if (pw > kMaxSide || ph > kMaxSide) {
        Record(Status::InvalidParameter);
        return;
    }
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
    std::memset(image_.bits(), 0, std::size_t(image_.sizeInBytes()));
}

Bitmap::~Bitmap() = default;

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
    std::memcpy(copy->image_.bits(), image_.constBits(), std::size_t(image_.sizeInBytes()));
    return copy;
}

unsigned Bitmap::GetWidth() const {
    if (image_.isNull()) return 0;
    return unsigned(std::lround(image_.width() / image_.devicePixelRatio()));
}

unsigned Bitmap::GetHeight() const {
    if (image_.isNull()) return 0;
    return unsigned(std::lround(image_.height() / image_.devicePixelRatio()));
}

}  // namespace platform
