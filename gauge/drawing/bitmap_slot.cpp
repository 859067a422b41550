#include "gauge/drawing/bitmap_slot.h"

BitmapSlot& BitmapSlot::operator=(const BitmapSlot& source) {
    if (this == &source) return *this;
    ReleaseSlot(*this);
    if (source.image_) image_ = source.image_->Clone();
    return *this;
}

BitmapSlot& BitmapSlot::operator=(BitmapSlot&& source) noexcept {
    if (this != &source) image_ = std::move(source.image_);
    return *this;
}

void ReleaseSlot(BitmapSlot& slot) { slot.image_.reset(); }

bool CreateSurface(BitmapSlot& slot, int width, int height, double devicePixelRatio) {
    ReleaseSlot(slot);
    auto bitmap = std::make_unique<platform::Bitmap>(width, height, devicePixelRatio);
    if (!bitmap->IsValid()) return false;
    slot.image_ = std::move(bitmap);
    return true;
}

bool CopySurface(BitmapSlot& slot, const platform::Bitmap& source) {
    ReleaseSlot(slot);
    auto copy = source.Clone();
    if (!copy->IsValid()) return false;
    slot.image_ = std::move(copy);
    return true;
}

std::unique_ptr<platform::Graphics> OpenSurfaceGraphics(BitmapSlot& slot) {
    if (!slot.image()) return nullptr;
    auto graphics = std::make_unique<platform::Graphics>(*slot.image());
    if (!graphics->IsValid()) return nullptr;
    graphics->SetSmoothingMode(platform::SmoothingMode::Default);
    return graphics;
}
