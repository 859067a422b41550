#include "platform/drawing/font.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QRawFont>
#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <utility>

namespace platform {
namespace {

// Large enough that the engine's rounding of the reference metrics to whole pixels is
// negligible.
constexpr int kReferencePixelSize = 2048;

quint16 BigEndian16(const QByteArray& table, int offset) {
    return quint16((quint8(table[offset]) << 8) | quint8(table[offset + 1]));
}

// The character cell as Windows lays text out: usWinAscent and usWinDescent of the face's
// OS/2 table over its units per em. Qt's own metrics may come from the typographic values
// instead, which for Tahoma make a cell a fifth smaller.
bool WindowsCellProportions(const QFont& face, FaceProportions* out) {
    const QRawFont raw = QRawFont::fromFont(face);
    if (!raw.isValid()) return false;
    const QByteArray os2 = raw.fontTable("OS/2");
    const QByteArray head = raw.fontTable("head");
    if (os2.size() < 78 || head.size() < 20) return false;
    const double unitsPerEm = BigEndian16(head, 18);
    const double winAscent = BigEndian16(os2, 74);
    const double winDescent = BigEndian16(os2, 76);
    if (unitsPerEm <= 0 || winAscent <= 0) return false;
    out->ascent = winAscent / unitsPerEm;
    out->descent = winDescent / unitsPerEm;
    return true;
}

}  // namespace

int CellHeightOf(const QFont& font) {
    const int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    const FaceProportions cell = ProportionsOf(font);
    return qRound(pixels * cell.ascent) + qRound(pixels * cell.descent);
}

// Fonts themselves are made afresh for every frame; the proportions depend only on the
// face, so they are measured once. Render threads of several gauges share them, hence the
// lock.
FaceProportions ProportionsOf(const QFont& face) {
    static std::mutex lock;
    static std::map<std::pair<QString, int>, FaceProportions> known;
    const auto key = std::make_pair(face.family(), int(face.weight()) * 2 + int(face.italic()));
    {
        std::lock_guard guard(lock);
        if (auto it = known.find(key); it != known.end()) return it->second;
    }
    QFont reference(face);
    reference.setHintingPreference(QFont::PreferNoHinting);
    reference.setPixelSize(kReferencePixelSize);
    FaceProportions p;
    if (!WindowsCellProportions(reference, &p)) {
        const QFontMetricsF metrics(reference);
        if (metrics.ascent() > 0 && metrics.descent() >= 0) {
            p.ascent = metrics.ascent() / kReferencePixelSize;
            p.descent = metrics.descent() / kReferencePixelSize;
        }
    }
    std::lock_guard guard(lock);
    known.emplace(key, p);
    return p;
}

QFontMetricsF Font::Metrics() const { return QFontMetricsF(font_, device_); }

Font::Font(const DeviceContext* dc, const LogFont& description) : description_(description) {
    if (TakeCreationFailure(ObjectKind::Font)) {
        Record(Status::OutOfMemory);
        return;
    }
    if (!dc || description.height <= 0) {
        Record(Status::InvalidParameter);
        return;
    }
    description_.SetFaceName(description.faceName);
    font_.setFamily(description_.faceName);
    const int weight = description.weight <= 0 ? 400 : std::clamp(description.weight, 1, 1000);
    font_.setWeight(QFont::Weight(weight));
    font_.setItalic(description.italic);
    font_.setUnderline(description.underline);
    font_.setKerning(false);
    // Unhinted, so that glyphs and metrics scale exactly with the asked size (anti-aliased
    // text is laid out without grid fitting).
    font_.setHintingPreference(QFont::PreferNoHinting);
    // Point sizes carry fractions where pixel sizes do not; convert with the surface's dpi.
    device_ = dc->Device();
    const int dpi = device_ && device_->logicalDpiY() > 0 ? device_->logicalDpiY() : 96;
    const FaceProportions p = ProportionsOf(font_);
    const double emSize = description.height / (p.ascent + p.descent);
    font_.setPointSizeF(emSize * 72.0 / dpi);
    cellHeight_ = description.height;
    ascent_ = emSize * p.ascent;
    valid_ = true;
}

}  // namespace platform
