#include "gauge/drawing/pixel_patches.h"

#include <cstring>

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
    const std::size_t bytes = std::size_t(pixels.width()) * std::size_t(pixels.height()) * 4;
    if (bytes > budget_) return;
    if (bytes_ + bytes > budget_) Clear();
    Patch patch{pixels, frame.copy(pixels)};
    if (patch.image.isNull()) return;
    const auto old = patches_.constFind(key);
    if (old != patches_.constEnd())
        bytes_ -= std::size_t(old->pixels.width()) * std::size_t(old->pixels.height()) * 4;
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
