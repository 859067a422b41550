/*
 * Wraps a QPainter so that each drawing call checks its arguments, records a failure as a status
 * and otherwise draws at once. A context is usable only while its painter is active, which a
 * failed constructor never brings about. Rectangle fills try the direct gradient writer first when
 * drawing into a bitmap, then fall back to the painter. Image and clip calls that work in device
 * pixels swap in a temporary world transform and put the caller's back afterwards. Text is placed
 * by measuring its box against the layout rectangle, with the same function that callers can use
 * for measuring.
 */
#include "platform/drawing/graphics.h"

#include <QFontMetricsF>
#include <cmath>
#include <QPainterPath>

#include "platform/drawing/bitmap.h"
#include "platform/drawing/brushes.h"
#include "platform/drawing/font.h"
#include "platform/drawing/gradient_fill.h"
#include "platform/drawing/matrix.h"
#include "platform/drawing/pen.h"
#include "platform/drawing/string_format.h"

namespace platform {
namespace {

// Default, HighSpeed and None all draw with hard edges.
bool IsAntiAliased(SmoothingMode mode) {
    return mode == SmoothingMode::HighQuality || mode == SmoothingMode::AntiAlias;
}

// SystemDefault counts as anti-aliased here, unlike the Default smoothing mode.
bool IsAntiAliased(TextRenderingHint hint) {
    return hint != TextRenderingHint::SingleBitPerPixel &&
           hint != TextRenderingHint::SingleBitPerPixelGridFit;
}

// With start 10, room 100 and size 40, Center gives 40 and Far gives 70. A size larger than the
// room is not clamped: with room 20, Center gives 0, so the text overhangs both ends equally.
float AlignedStart(float start, float room, float size, StringAlignment align) {
    switch (align) {
        case StringAlignment::Center: return start + (room - size) / 2;
        case StringAlignment::Far: return start + room - size;
        case StringAlignment::Near: break;
    }
    return start;
}

}  // namespace

Graphics::Graphics(Bitmap& bitmap) {
    // The pending test failure is consumed first, even if the bitmap is invalid too; in that case
    // the status is InvalidParameter.
    if (TakeCreationFailure(ObjectKind::Graphics) || !bitmap.IsValid()) {
        Record(bitmap.IsValid() ? Status::OutOfMemory : Status::InvalidParameter);
        return;
    }
    // Both this pointer and the painter refer to the bitmap's own image, so the bitmap must
    // outlive the context.
    targetImage_ = &bitmap.Image();
    device_ = targetImage_;
    painter_.begin(device_);
    SetSmoothingMode(SmoothingMode::Default);
    SetTextRenderingHint(TextRenderingHint::SystemDefault);
}

Graphics::Graphics(QPaintDevice* device) {
    if (TakeCreationFailure(ObjectKind::Graphics) || !device) {
        Record(device ? Status::OutOfMemory : Status::InvalidParameter);
        return;
    }
    // targetImage_ stays null here, so gradient fills on a paint device go through the painter.
    device_ = device;
    painter_.begin(device_);
    SetSmoothingMode(SmoothingMode::Default);
    SetTextRenderingHint(TextRenderingHint::SystemDefault);
}

Graphics::~Graphics() {
    if (painter_.isActive()) painter_.end();
}

Status Graphics::SetSmoothingMode(SmoothingMode mode) {
    if (!IsValid()) return Fail(Status::InvalidParameter);
    smoothing_ = mode;
    painter_.setRenderHint(QPainter::Antialiasing, IsAntiAliased(mode));
    return Status::Ok;
}

Status Graphics::SetTextRenderingHint(TextRenderingHint hint) {
    if (!IsValid()) return Fail(Status::InvalidParameter);
    textHint_ = hint;
    painter_.setRenderHint(QPainter::TextAntialiasing, IsAntiAliased(hint));
    return Status::Ok;
}

Status Graphics::FillRectangle(const Brush* brush, int x, int y, int width, int height) {
    if (!IsValid() || !brush || !brush->IsValid() || width < 0 || height < 0)
        return Fail(Status::InvalidParameter);
    painter_.fillRect(QRect(x, y, width, height), brush->QtBrush());
    return Status::Ok;
}

Status Graphics::FillRectangle(const Brush* brush, const RectF& rect) {
    if (!IsValid() || !brush || !brush->IsValid() || rect.Width < 0 || rect.Height < 0)
        return Fail(Status::InvalidParameter);
    // The direct writer bypasses the painter, so it may run only when no clip, reduced opacity or
    // other composition mode would change the result. A false return has left the image untouched,
    // and the ordinary fill below takes over.
    if (auto* gradient = dynamic_cast<const LinearGradientBrush*>(brush);
        gradient && targetImage_ && !painter_.hasClipping() && painter_.opacity() >= 1.0 &&
        painter_.compositionMode() == QPainter::CompositionMode_SourceOver &&
        FillRectWithHorizontalGradient(*targetImage_,
                                       painter_.deviceTransform(),
                                       IsAntiAliased(smoothing_), *gradient, rect))
        return Status::Ok;
    painter_.fillRect(QRectF(rect.X, rect.Y, rect.Width, rect.Height), brush->QtBrush());
    return Status::Ok;
}

Status Graphics::DrawLine(const Pen* pen, float x1, float y1, float x2, float y2) {
    if (!IsValid() || !pen || !pen->IsValid()) return Fail(Status::InvalidParameter);
    painter_.setPen(pen->QtPen());
    painter_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    return Status::Ok;
}

Status Graphics::DrawArc(const Pen* pen, const RectF& bounds, float startAngle, float sweepAngle) {
    if (!IsValid() || !pen || !pen->IsValid() || bounds.Width <= 0 || bounds.Height <= 0)
        return Fail(Status::InvalidParameter);
    // Qt counts angles counter-clockwise on the screen; ours grow clockwise.
    const QRectF r(bounds.X, bounds.Y, bounds.Width, bounds.Height);
    // Negating both angles turns a start of 0 and sweep of 90 into a run from the right edge down
    // to the bottom. arcMoveTo starts the path on the arc; without it arcTo would add a line from
    // the path's origin.
    QPainterPath path;
    path.arcMoveTo(r, -startAngle);
    path.arcTo(r, -startAngle, -sweepAngle);
    painter_.strokePath(path, pen->QtPen());
    return Status::Ok;
}

RectF Graphics::MeasureTextBox(const QString& text, const Font& font, const RectF& layout,
                               const StringFormat& format) {
    // Text 40 wide with a cell height of 12.5, centred both ways in a 100 x 20 layout at the
    // origin, gets its box at (30, 3.75).
    const float width = float(font.Metrics().horizontalAdvance(text));
    const float height = float(font.CellHeight());
    return RectF(AlignedStart(layout.X, layout.Width, width, format.GetAlignment()),
                 AlignedStart(layout.Y, layout.Height, height, format.GetLineAlignment()), width,
                 height);
}

Status Graphics::DrawString(const QString& text, const Font* font, const RectF& layout,
                            const StringFormat* format, const Brush* brush) {
    if (!IsValid() || !font || !font->IsValid() || !format || !format->IsValid() || !brush ||
        !brush->IsValid())
        return Fail(Status::InvalidParameter);
    if (text.isEmpty()) return Status::Ok;
    // A copy, because the smoothing choice belongs to this context and not to the Font.
    QFont qfont = font->QtFont();
    qfont.setStyleStrategy(IsAntiAliased(textHint_) ? QFont::PreferAntialias : QFont::NoAntialias);
    const RectF box = MeasureTextBox(text, *font, layout, *format);
    painter_.setFont(qfont);
    painter_.setPen(QPen(brush->QtBrush(), 0));
    // drawText takes the baseline, so the unrounded ascent is added to the top of the box.
    painter_.drawText(QPointF(box.X, box.Y + font->Ascent()), text);
    return Status::Ok;
}

Status Graphics::DrawImage(const Bitmap* image, float x, float y, float width, float height) {
    if (!IsValid() || !image || !image->IsValid()) return Fail(Status::InvalidParameter);
    painter_.drawImage(QRectF(x, y, width, height), image->Image());
    return Status::Ok;
}

std::optional<QTransform> Graphics::DevicePixelWorld() {
    // With the world transform reset, deviceTransform() holds just the device's own scale and
    // offset. At a device pixel ratio of 1.5 the result scales by 1/1.5, so 3 drawing units cover
    // 3 device pixels. The zero checks protect the divisions.
    const QTransform world = painter_.worldTransform();
    painter_.resetTransform();
    const QTransform device = painter_.deviceTransform();
    painter_.setWorldTransform(world);
    if (device.type() > QTransform::TxScale || device.m11() == 0 || device.m22() == 0)
        return std::nullopt;
    // World x device = identity, so drawing units land on device pixels one for one.
    return QTransform(1 / device.m11(), 0, 0, 1 / device.m22(), -device.dx() / device.m11(),
                      -device.dy() / device.m22());
}

Status Graphics::DrawImageInDevicePixels(const Bitmap* image) {
    if (!IsValid() || !image || !image->IsValid()) return Fail(Status::InvalidParameter);
    const QImage& pixels = image->Image();
    const std::optional<QTransform> toDevice = DevicePixelWorld();
    if (!toDevice)
        return DrawImage(image, 0, 0, float(image->GetWidth()), float(image->GetHeight()));
    const QTransform world = painter_.worldTransform();
    // Must be read before the world transform is replaced, as it maps the caller's origin. At a
    // ratio of 1.5, a translation of 7 lands on 10.5 and is rounded to device pixel 11.
    const QPointF origin = painter_.deviceTransform().map(QPointF(0, 0));
    painter_.setWorldTransform(*toDevice);
    // The explicit source and target rectangles keep the image's own ratio out of it.
    const QRectF sourceRect(0, 0, pixels.width(), pixels.height());
    painter_.drawImage(sourceRect.translated(std::round(origin.x()), std::round(origin.y())),
                       pixels, sourceRect);
    painter_.setWorldTransform(world);
    return Status::Ok;
}

Status Graphics::ClipToDevicePixels(const QRegion& pixels) {
    if (!IsValid()) return Fail(Status::InvalidParameter);
    const std::optional<QTransform> toDevice = DevicePixelWorld();
    if (!toDevice) return Fail(Status::InvalidParameter);
    const QTransform world = painter_.worldTransform();
    painter_.setWorldTransform(*toDevice);
    // The painter interprets the region under the transform in force at this moment, so restoring
    // the world afterwards does not move the clip. It replaces any earlier clip, and while it is
    // set gradient fills take the painter's path.
    painter_.setClipRegion(pixels);
    painter_.setWorldTransform(world);
    return Status::Ok;
}

Status Graphics::ResetClip() {
    if (!IsValid()) return Fail(Status::InvalidParameter);
    painter_.setClipping(false);
    return Status::Ok;
}

Status Graphics::GetWorldTransform(Matrix* matrix) const {
    if (!painter_.isActive() || !matrix || !matrix->IsValid()) return Record(Status::InvalidParameter);
    matrix->SetQtTransform(painter_.worldTransform());
    return Status::Ok;
}

Status Graphics::SetWorldTransform(const Matrix* matrix) {
    if (!IsValid() || !matrix || !matrix->IsValid()) return Fail(Status::InvalidParameter);
    painter_.setWorldTransform(matrix->QtTransform());
    return Status::Ok;
}

DeviceContext* Graphics::GetHDC() {
    if (!IsValid()) {
        Fail(Status::InvalidParameter);
        return nullptr;
    }
    if (dcLent_) {
        Fail(Status::ObjectBusy);
        return nullptr;
    }
    // Created on first use and kept for later loans, so the context stays the owner and callers
    // must not delete it. The pointer is valid no longer than this Graphics.
    if (!lentDc_) lentDc_ = std::make_unique<DeviceContext>(device_);
    dcLent_ = true;
    return lentDc_.get();
}

Status Graphics::ReleaseHDC(DeviceContext* dc) {
    // Rejects a second release as well as a pointer that was not lent by this context.
    if (!dcLent_ || dc != lentDc_.get()) return Fail(Status::InvalidParameter);
    dcLent_ = false;
    return Status::Ok;
}

}  // namespace platform
