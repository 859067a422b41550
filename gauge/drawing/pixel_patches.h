// Pixels of an element drawn once and put back wherever the same element is drawn again on
// the same layer: a frame that repeats a hook position or a label text gets those pixels
// by copy instead of by drawing. A patch is kept under a key made of everything that
// decided its pixels besides the layer (which the owner clears them with), so a patch put
// back is what drawing would have given, pixel for pixel.
//
// Bounded by bytes: when a new patch would pass the budget, every patch is forgotten and
// the keeping starts over (a gauge revisits a small set of positions and texts, which fit
// in; anything else settles into the budget again within one cycle).
#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QRect>
#include <cstddef>
#include <type_traits>

class PixelPatches {
public:
    // Forgets every patch and keeps at most `budgetBytes` of pixels from now on.
    void Restart(std::size_t budgetBytes);

    // Copies the kept patch of `key` back into `frame` at the device pixels it was taken
    // from; false, `frame` untouched, when none is kept or it does not fit.
    bool PutBack(const QByteArray& key, QImage& frame) const;
    // Keeps `pixels` (device pixels) of `frame` under `key`.
    void Keep(const QByteArray& key, const QImage& frame, const QRect& pixels);
    void Clear();

    int Count() const { return int(patches_.size()); }

private:
    struct Patch {
        QRect pixels;
        QImage image;
    };
    QHash<QByteArray, Patch> patches_;
    std::size_t budget_ = 0;
    std::size_t bytes_ = 0;
};

// Builds a key from the exact bits of the values that decide a patch's pixels.
class PatchKey {
public:
    template <typename T>
    PatchKey& Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
        return *this;
    }
    PatchKey& Add(const QString& text);
    const QByteArray& Bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};
