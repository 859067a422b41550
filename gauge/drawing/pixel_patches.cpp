#include "gauge/drawing/pixel_patches.h"

#include <cstring>

namespace {

std::size_t BytesOf(const QRect& pixels) {
    return std::size_t(pixels.width()) * std::size_t(pixels.height()) * 4;
}

}  // namespace

bool PixelPatches::PutBack(const QByteArray& key, QImage& frame) const {
    const auto found = patches_.constFind(key);
    if (found == patches_.constEnd()) return false;
    const Patch& patch = *found;
    if (!frame.rect().contains(patch.pixels) || frame.format() != patch.image.format())
        return false;
    const std::size_t rowBytes = std::size_t(patch.pixels.width()) * 4;
    for (int row = 0; row < patch.pixels.height(); ++row)
        std::memcpy(frame.scanLine(patch.pixels.top() + row) + std::size_t(patch.pixels.left()) * 4,
                    patch.image.constScanLine(row), rowBytes);
    return true;
}

void PixelPatches::Keep(const QByteArray& key, const QImage& frame, const QRect& pixels) {
    if (pixels.isEmpty() || !frame.rect().contains(pixels) || frame.depth() != 32) return;
    const std::size_t bytes = BytesOf(pixels);
    if (bytes > budget_) return;
    // A patch kept again under its key gives back the room of the one it replaces.
    const auto old = patches_.constFind(key);
    const std::size_t replaced = old != patches_.constEnd() ? BytesOf(old->pixels) : 0;
    if (bytes_ - replaced + bytes > budget_) {
        Clear();
    } else {
        bytes_ -= replaced;
    }
    Patch patch{pixels, frame.copy(pixels)};
    if (patch.image.isNull()) {
        patches_.remove(key);
        return;
    }
    patches_.insert(key, std::move(patch));
    bytes_ += bytes;
}

void PixelPatches::Restart(std::size_t budgetBytes) {
    Clear();
    budget_ = budgetBytes;
}

void PixelPatches::Clear() {
    patches_.clear();
    bytes_ = 0;
}

PatchKey& PatchKey::Add(const QString& text) {
    Add(qsizetype(text.size()));
    bytes_.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return *this;
}
