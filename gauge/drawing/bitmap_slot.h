// A holder that owns at most one off-screen surface. Frames are drawn into a back slot
// that only the render thread sees, then handed to the engine's front slot. Copy
// assignment gives the target its own deep copy; move assignment passes the surface on
// without copying a pixel, for a back slot that nothing else holds.
#pragma once

#include <memory>

#include "platform/drawing/bitmap.h"
#include "platform/drawing/graphics.h"

class BitmapSlot {
public:
    BitmapSlot() = default;
    ~BitmapSlot() = default;
    // Releases this slot's image, then takes a deep copy of the source's image (if any).
    // Assigning a slot to itself changes nothing.
    BitmapSlot& operator=(const BitmapSlot& source);
    BitmapSlot(const BitmapSlot&) = delete;
    // The target takes the source's image (its own is destroyed); the source is left empty.
    BitmapSlot& operator=(BitmapSlot&& source) noexcept;
    // Exchanges the two slots' images.
    void Swap(BitmapSlot& other) noexcept { image_.swap(other.image_); }

    platform::Bitmap* image() const { return image_.get(); }
    bool HasImage() const { return image_ != nullptr; }

private:
    friend void ReleaseSlot(BitmapSlot& slot);
    friend bool CreateSurface(BitmapSlot& slot, int width, int height, double devicePixelRatio);
    friend bool CopySurface(BitmapSlot& slot, const platform::Bitmap& source);
    std::unique_ptr<platform::Bitmap> image_;
};

// Empties the slot, destroying its image. Releasing an empty slot does nothing.
void ReleaseSlot(BitmapSlot& slot);

// Releases the slot and puts a new, blank surface of width x height (device-independent
// pixels, backed by ratio times as many device pixels) into it. When no surface can be
// made (a size that is not positive, or too large, or no memory) the slot stays empty and
// the result is false.
bool CreateSurface(BitmapSlot& slot, int width, int height, double devicePixelRatio = 1.0);

// Releases the slot and puts a new surface into it that is a copy of `source` (size,
// ratio and pixels). False, the slot left empty, when no copy could be made.
bool CopySurface(BitmapSlot& slot, const platform::Bitmap& source);

// A drawing context on the slot's surface with default smoothing, owned by the caller and
// closed before the slot is handed over; nullptr when the slot is empty.
std::unique_ptr<platform::Graphics> OpenSurfaceGraphics(BitmapSlot& slot);
