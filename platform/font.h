// Fonts made from a font description for one drawing context's surface.
#pragma once

#include <QFont>
#include <QString>

#include "platform/graphics_status.h"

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

private:
    QFont font_;
    LogFont description_;
    bool valid_ = false;
};

// Qt pixel size (em height) that gives a cell height of `cellHeight` pixels in `face`,
// measured with the face's own metrics. At least 1.
int PixelSizeForCellHeight(const QFont& face, int cellHeight);

}  // namespace platform
