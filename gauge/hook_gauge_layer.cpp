#include "gauge/hook_gauge_layer.h"

#include <cmath>

#include "gauge/hook_gauge_geometry.h"
#include "gauge/text_format.h"
#include "platform/drawing/graphics.h"

using namespace platform;

namespace {

// The device pixels a box (drawing units) can touch: anti-aliasing gives partial
// coverage only to pixels the shape itself reaches, so the box widened to whole device
// pixels, with one more all round for the rasteriser's rounding and glyph hinting.
QRect DevicePixels(const QRectF& box, double ratio, const QRect& bounds) {
    if (box.isEmpty()) return {};
    if (!IsFiniteBox(box)) return bounds;
    const QRectF device(box.left() * ratio, box.top() * ratio, box.width() * ratio,
                        box.height() * ratio);
    return device.toAlignedRect().adjusted(-1, -1, 1, 1) & bounds;
}

bool Meets(const QRegion& region, const QRectF& box, double ratio, const QRect& bounds) {
    const QRect pixels = DevicePixels(box, ratio, bounds);
    return !pixels.isEmpty() && region.intersects(pixels);
}

}  // namespace

HookGaugeLayer::HookGaugeLayer() = default;
HookGaugeLayer::~HookGaugeLayer() = default;

void HookGaugeLayer::Forget() {
    text_.reset();
    layer_.reset();
    base_.reset();
    madeFor_.reset();
}

bool HookGaugeLayer::MakeLayer(const GaugeFrameInputs& inputs, const HookGaugeData& data) {
    Forget();
    const int width = inputs.size.width();
    const int height = inputs.size.height();
    auto base = std::make_unique<Bitmap>(width, height, inputs.ratio);
    if (!base->IsValid()) return false;
    const HookGaugeGeometry g =
        ComputeHookGaugeGeometry(float(width), float(height), data.minValue, data.maxValue, 0);
    {
        Graphics graphics(*base);
        if (!graphics.IsValid()) return false;
        graphics.SetSmoothingMode(SmoothingMode::HighQuality);
        const QRect cover = base->CoveringRect();
        DrawGaugeBackground(graphics, Rect{0, 0, cover.width(), cover.height()},
                            data.backgroundColor);
        DrawGaugeBar(graphics, g);
    }
    auto layer = base->Clone();
    if (!layer->IsValid()) return false;
    std::unique_ptr<GaugeTextTools> text;
    {
        Graphics graphics(*layer);
        if (!graphics.IsValid()) return false;
        graphics.SetSmoothingMode(SmoothingMode::HighQuality);
        if (g.fontHeight > 0) {
            text = std::make_unique<GaugeTextTools>(graphics, g, data.textColor);
            DrawRangeLabels(graphics, g, data, *text);
            DrawCaption(graphics, g, data, *text);
        }
    }
    rangeLabels_ = caption_ = QRectF();
    if (text && text->font->IsValid()) {
        const Font& font = *text->font;
        rangeLabels_ = LabelBox(FormatNoDecimals(data.maxValue), font, g.maxLabelAnchor,
                                StringAlignment::Near, StringAlignment::Far) |
                       LabelBox(FormatNoDecimals(data.minValue), font, g.minLabelAnchor,
                                StringAlignment::Near, StringAlignment::Far);
        caption_ = LabelBox(data.caption, font, g.captionAnchor, StringAlignment::Center,
                            StringAlignment::Far);
    }
    base_ = std::move(base);
    layer_ = std::move(layer);
    text_ = std::move(text);
    madeFor_ = inputs;
    ++layersMade_;
    return true;
}

bool HookGaugeLayer::DrawFrame(BitmapSlot& slot, const HookGaugeData& data, QSize size,
                               double ratio, HookGaugeValueBoxes* boxes) {
    ReleaseSlot(slot);
    const GaugeFrameInputs inputs = GaugeFrameInputs::Of(data, size, ratio);
    if (!madeFor_ || !madeFor_->SameExceptValue(inputs)) {
        if (!MakeLayer(inputs, data)) {
            Forget();
            return false;
        }
    }
    if (!CopySurface(slot, *layer_)) return false;
    auto graphics = OpenSurfaceGraphics(slot);
    if (!graphics) {
        ReleaseSlot(slot);
        return false;
    }
    graphics->SetSmoothingMode(SmoothingMode::HighQuality);

    const HookGaugeGeometry g = ComputeHookGaugeGeometry(
        float(size.width()), float(size.height()), data.minValue, data.maxValue, data.value);
    const QString valueText = ValueLabelText(data);
    const Font* font = text_ ? text_->font.get() : nullptr;
    const HookGaugeValueBoxes drawn = ValueBoxes(g, font, valueText);
    if (boxes) *boxes = drawn;

    // The patch that the value's elements can touch: back to background and bar, then
    // everything that reaches into it drawn again, clipped to it, in the full order.
    Bitmap& frame = *slot.image();
    const QRect bounds = frame.Image().rect();
    const QRegion patch = QRegion(DevicePixels(drawn.ropeAndHook, ratio, bounds)) |
                          QRegion(DevicePixels(drawn.valueLabel, ratio, bounds));
    for (const QRect& rect : patch) frame.CopyPixelsFrom(*base_, rect);
    graphics->ClipToDevicePixels(patch);
    DrawRopeAndHook(*graphics, g);
    if (text_) {
        if (Meets(patch, rangeLabels_, ratio, bounds)) DrawRangeLabels(*graphics, g, data, *text_);
        DrawValueLabel(*graphics, g, valueText, *text_);
        if (Meets(patch, caption_, ratio, bounds)) DrawCaption(*graphics, g, data, *text_);
    }
    return true;
}
