#include "platform/font.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <utility>

namespace platform {
namespace {

constexpr int kReferencePixelSize = 512;

// Cell height per pixel of em size, per face and weight. The ratio depends only on the
// face's metrics, so it is measured once; fonts themselves are still made afresh for
// every frame. Render threads of several gauges share it, hence the lock.
double CellToEmRatio(const QFont& font) {
    static std::mutex lock;
    static std::map<std::pair<QString, int>, double> ratios;
    const auto key = std::make_pair(font.family(), int(font.weight()) * 2 + int(font.italic()));
    {
        std::lock_guard guard(lock);
        if (auto it = ratios.find(key); it != ratios.end()) return it->second;
    }
    QFont reference(font);
    reference.setPixelSize(kReferencePixelSize);
    const QFontMetricsF metrics(reference);
    double ratio = (metrics.ascent() + metrics.descent()) / kReferencePixelSize;
    if (!(ratio > 0)) ratio = 1.0;
    std::lock_guard guard(lock);
    ratios.emplace(key, ratio);
    return ratio;
}

}  // namespace

int PixelSizeForCellHeight(const QFont& face, int cellHeight) {
    const double ratio = CellToEmRatio(face);
    return std::max(1, int(std::lround(cellHeight / ratio)));
}

Font::Font(const DeviceContext* dc, const LogFont& description) : description_(description) {
    if (TakeCreationFailure(ObjectKind::Font)) {
        Record(Status::OutOfMemory);
        return;
    }
    if (!dc || description.height <= 0) {
        Record(Status::InvalidParameter);
        return;
    }
    description_.faceName = description.faceName.left(LogFont::kMaxFaceLength);
    font_.setFamily(description_.faceName);
    const int weight = description.weight <= 0 ? 400 : std::clamp(description.weight, 1, 1000);
    font_.setWeight(QFont::Weight(weight));
    font_.setItalic(description.italic);
    font_.setUnderline(description.underline);
    font_.setKerning(false);
    font_.setPixelSize(PixelSizeForCellHeight(font_, description.height));
    valid_ = true;
}

}  // namespace platform
