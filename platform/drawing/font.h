// Fonts made from a font description for one drawing context's surface.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include "platform/drawing/graphics_status.h"

class QPaintDevice;

namespace platform {

// A font description. `height` is the character cell height in pixels (ascent + descent
// of the face), as a positive number; `weight` runs 1..1000 (400 normal, 700 bold, 0 for
// normal).
struct LogFont {
    // The face field holds this many characters; a longer name is cut to fit.
    static constexpr int kMaxFaceLength = 31;
    QString faceName;
    int height = 0;
    int weight = 0;
    bool italic = false;
    bool underline = false;

    void SetFaceName(const QString& face) { faceName = face.left(kMaxFaceLength); }
};

// The device context of a drawing context's surface, lent by Graphics::GetHDC and given
// back with Graphics::ReleaseHDC. Fonts take their resolution from it.
class DeviceContext {
public:
    explicit DeviceContext(QPaintDevice* device) : device_(device) {}
    QPaintDevice* Device() const { return device_; }

private:
    QPaintDevice* device_;
};

class Font : public StatusKeeper {
public:
    // A font whose ascent + descent equal description.height pixels on the context's
    // surface. Fails (IsValid() false) without a device context or with a height that is
    // not positive.
    Font(const DeviceContext* dc, const LogFont& description);
    bool IsValid() const { return valid_; }
    const QFont& QtFont() const { return font_; }
    const LogFont& Description() const { return description_; }
    // Metrics on the surface the font was made for (it is used with that surface only).
    QFontMetricsF Metrics() const;
    // Unrounded ascent and cell height (ascent + descent) in pixels; the font engine's own
    // metrics are rounded to whole pixels, too coarse for laying out small labels.
    double Ascent() const { return ascent_; }
    double CellHeight() const { return cellHeight_; }

private:
    QFont font_;
    LogFont description_;
    QPaintDevice* device_ = nullptr;
    double ascent_ = 0;
    double cellHeight_ = 0;
    bool valid_ = false;
};

// The face's ascent and descent per pixel of em size (the Windows cell metrics where the
// face has them), measured once per face and weight.
struct FaceProportions {
    double ascent = 0.8;
    double descent = 0.2;
};
FaceProportions ProportionsOf(const QFont& face);

// The character cell height in whole pixels of a font as sized (ascent and descent each
// rounded, as Windows measures them): the height dialog units and fitted controls use.
int CellHeightOf(const QFont& font);

}  // namespace platform
