// A drawing context on a surface (a Bitmap) or on a paint device such as a widget being
// painted. Every call records a failure in the context's last status and the caller goes
// on: a call with a missing or failed object draws nothing.
#pragma once

#include <QPainter>
#include <QRegion>
#include <QTransform>
#include <QString>
#include <memory>
#include <optional>

#include "platform/drawing/graphics_status.h"
#include "platform/drawing/graphics_types.h"

namespace platform {

class Bitmap;
class Brush;
class Pen;
class Font;
class StringFormat;
class Matrix;
class DeviceContext;

class Graphics : public StatusKeeper {
public:
    // A context that draws into `bitmap`, smoothing Default. Invalid (draws nothing) when
    // the bitmap has no pixels.
    explicit Graphics(Bitmap& bitmap);
    // A context on a paint device, e.g. a widget inside its paint event.
    explicit Graphics(QPaintDevice* device);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    bool IsValid() const { return painter_.isActive(); }

    Status SetSmoothingMode(SmoothingMode mode);
    SmoothingMode GetSmoothingMode() const { return smoothing_; }
    Status SetTextRenderingHint(TextRenderingHint hint);
    TextRenderingHint GetTextRenderingHint() const { return textHint_; }

    Status FillRectangle(const Brush* brush, int x, int y, int width, int height);
    Status FillRectangle(const Brush* brush, const RectF& rect);
    Status DrawLine(const Pen* pen, float x1, float y1, float x2, float y2);
    // Angles in degrees from the positive x axis, growing clockwise on the screen.
    Status DrawArc(const Pen* pen, const RectF& bounds, float startAngle, float sweepAngle);
    // Draws `text` with its box (advance width by line height) placed in `layout` by the
    // format's alignments. No clipping.
    Status DrawString(const QString& text, const Font* font, const RectF& layout,
                      const StringFormat* format, const Brush* brush);
    // The image with its top-left corner at (x, y), at width x height drawing units.
    Status DrawImage(const Bitmap* image, float x, float y, float width, float height);
    // The image one image pixel per device pixel, never resampled, its top-left corner on
    // the device pixel where the drawing origin falls. A context that rotates or shears
    // draws it at its drawing size instead.
    Status DrawImageInDevicePixels(const Bitmap* image);
    // Limits all further drawing to `pixels`, given in device pixels of the surface, so
    // that whole pixels are in or out whatever the ratio. Pixels inside come out exactly
    // as they would without the clip.
    Status ClipToDevicePixels(const QRegion& pixels);
    // Lifts the clip: all further drawing reaches the whole surface again.
    Status ResetClip();

    Status GetWorldTransform(Matrix* matrix) const;
    Status SetWorldTransform(const Matrix* matrix);

    // Lends the surface's device context for making fonts; one at a time.
    DeviceContext* GetHDC();
    Status ReleaseHDC(DeviceContext* dc);

    // The text box that DrawString would use, for tests and layout.
    static RectF MeasureTextBox(const QString& text, const Font& font, const RectF& layout,
                                const StringFormat& format);

    QPainter& Painter() { return painter_; }

private:
    Status Fail(Status s) { return Record(s); }
    // The world transform under which drawing units are device pixels, or nothing when the
    // device transform rotates or shears.
    std::optional<QTransform> DevicePixelWorld();
    QPainter painter_;
    QPaintDevice* device_ = nullptr;
    QImage* targetImage_ = nullptr;  // set when drawing into a Bitmap
    SmoothingMode smoothing_ = SmoothingMode::Default;
    TextRenderingHint textHint_ = TextRenderingHint::SystemDefault;
    std::unique_ptr<DeviceContext> lentDc_;
    bool dcLent_ = false;
};

}  // namespace platform
