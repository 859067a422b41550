#include "gauge/drawing/hook_gauge_layer.h"

#include <cmath>

#include "gauge/drawing/hook_gauge_geometry.h"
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

// A label's ink box with a pixel all round for coverage too faint to change a pixel on
// the layer's background that may still change one on a rope.
QRect Grown(const QRect& ink) { return ink.isEmpty() ? ink : ink.adjusted(-1, -1, 1, 1); }

// What decides the ropes' and hook's pixels on a given layer (which fixes the size, the
// ratio and the bar beneath them): where the hook stands and how it looks.
QByteArray HookKey(const HookGaugeGeometry& g, const HookLook& look) {
    return PatchKey()
        .Add(g.hookTop)
        .Add(look.drawn)
        .Add(look.ropeColor)
        .Add(look.hookColor)
        .Add(look.hookWidth)
        .Bytes();
}

// What decides the value label on a given layer (whose geometry and text tools place and
// draw it): the texts it chooses among.
QByteArray LabelKey(const ValueLabelChoices& candidates) {
    PatchKey key;
    for (const QString& text : candidates.texts) key.Add(text);
    return key.Bytes();
}

// The pixels kept per gauge, in squares of the surface's height (the hook and the labels
// scale with the height alone): room for every hook position and label text of the demo's
// cycle of targets (about 110 positions, 100 texts, 3 and 1.3 squares), whatever the
// size and ratio; about 2 and 1 MiB at the dialog's size.
constexpr std::size_t kHookPatchSquares = 4;
constexpr std::size_t kLabelPatchSquares = 2;
constexpr int kMaxLabelFits = 1024;

}  // namespace

HookGaugeLayer::HookGaugeLayer() = default;

HookGaugeLayer::~HookGaugeLayer() = default;

const HookGaugeLayer::ValueLabelFit& HookGaugeLayer::FitLabel(const HookGaugeGeometry& g,
                                                              const ValueLabelChoices& candidates,
                                                              const QByteArray& key) {
    if (!text_) {
        noLabel_ = ValueLabelFit{FittedLabel{QString(), g.valueLabelAnchor}, QRectF()};
        return noLabel_;
    }
    const auto found = labelFits_.constFind(key);
    if (found != labelFits_.constEnd()) return *found;
    if (labelFits_.size() >= kMaxLabelFits) labelFits_.clear();
    const Font& font = *text_->font;
    const FittedLabel label = FitValueLabel(g, candidates, font);
    // Only the label's box is taken; the hook's comes from the frame's own look.
    const QRectF box = ValueBoxes(g, HookLook{}, &font, label.text, label.anchor).valueLabel;
    return *labelFits_.insert(key, ValueLabelFit{label, box});
}

void HookGaugeLayer::Forget() {
    hooks_.Clear();
    labels_.Clear();
    labelFits_.clear();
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
        DrawBarReading(graphics, g, data);
    }
    auto layer = base->Clone();
    if (!layer->IsValid()) return false;
    std::unique_ptr<GaugeTextTools> text;
    rangeLabelInk_ = captionInk_ = QRect();
    if (g.fontHeight > 0) {
        // The labels' ink is measured on the pixels themselves: what each one changed.
        auto graphics = std::make_unique<Graphics>(*layer);
        if (!graphics->IsValid()) return false;
        graphics->SetSmoothingMode(SmoothingMode::HighQuality);
        text = std::make_unique<GaugeTextTools>(*graphics, g, data.textColor, data.fontFace,
                                                data.labelStyle);
        DrawRangeLabels(*graphics, g, data, *text);
        graphics.reset();
        rangeLabelInk_ = layer->DifferenceBox(*base);
        auto beforeCaption = layer->Clone();
        if (!beforeCaption->IsValid()) return false;
        graphics = std::make_unique<Graphics>(*layer);
        if (!graphics->IsValid()) return false;
        graphics->SetSmoothingMode(SmoothingMode::HighQuality);
        DrawCaption(*graphics, g, data, *text);
        graphics.reset();
        captionInk_ = layer->DifferenceBox(*beforeCaption);
    }
    const std::size_t square = std::size_t(layer->Image().height()) *
                               std::size_t(layer->Image().height()) * 4;
    hooks_.Restart(kHookPatchSquares * square);
    labels_.Restart(kLabelPatchSquares * square);
    base_ = std::move(base);
    layer_ = std::move(layer);
    text_ = std::move(text);
    madeFor_ = inputs;
    ++layersMade_;
    return true;
}

bool HookGaugeLayer::DrawFrame(BitmapSlot& slot, const HookGaugeData& data, QSize size,
                               double ratio, HookGaugeValueBoxes* boxes, const DrawnFrame* over,
                               DrawnFrame* drawn) {
    const GaugeFrameInputs inputs = GaugeFrameInputs::Of(data, size, ratio);
    if (!madeFor_ || !madeFor_->SameExceptValue(inputs)) {
        if (!MakeLayer(inputs, data)) {
            Forget();
            ReleaseSlot(slot);
            return false;
        }
    }
    const bool drawOver = over && over->layer == layersMade_ && slot.image() &&
                          slot.image()->Image().size() == layer_->Image().size() &&
                          slot.image()->Image().devicePixelRatio() ==
                              layer_->Image().devicePixelRatio();
    if (drawOver) {
        for (const QRect& rect : over->pixels) slot.image()->CopyPixelsFrom(*layer_, rect);
        ++framesDrawnOver_;
    } else if (!CopySurface(slot, *layer_)) {
        return false;
    }
    auto graphics = OpenSurfaceGraphics(slot);
    if (!graphics) {
        ReleaseSlot(slot);
        return false;
    }
    graphics->SetSmoothingMode(SmoothingMode::HighQuality);

    const HookGaugeGeometry g = ComputeHookGaugeGeometry(
        float(size.width()), float(size.height()), data.minValue, data.maxValue, data.value);
    const HookLook look = HookLookOf(data);
    const ValueLabelChoices candidates = text_ ? ValueLabelCandidates(data) : ValueLabelChoices();
    const QByteArray labelKey = LabelKey(candidates);
    const ValueLabelFit& fit = FitLabel(g, candidates, labelKey);
    const FittedLabel& valueLabel = fit.label;
    const HookGaugeValueBoxes valueBoxes{RopeAndHookBox(g, look), fit.box, HookBox(g, look)};
    if (boxes) *boxes = valueBoxes;

    // Where the value's elements cannot meet the caption's or the range labels' ink, the
    // full drawing's order makes no difference to any pixel: they are drawn straight onto
    // the copy of the layer.
    Bitmap& frame = *slot.image();
    const QRect bounds = frame.Image().rect();
    const QRect ropePixels = DevicePixels(valueBoxes.ropeAndHook, ratio, bounds);
    const QRect labelPixels = DevicePixels(valueBoxes.valueLabel, ratio, bounds);
    // Every pixel below is drawn inside these two.
    if (drawn) *drawn = DrawnFrame{layersMade_, QRegion(ropePixels) | QRegion(labelPixels)};
    // The hook and the label come back from earlier frames' pixels where they stood at
    // exactly the same place; a label that meets the hook's pixels is drawn over them.
    if (!ropePixels.intersects(rangeLabelInk_) && !ropePixels.intersects(captionInk_) &&
        !labelPixels.intersects(captionInk_)) {
        QImage& pixels = frame.Image();
        const QByteArray hookKey = HookKey(g, look);
        // Only the block and hook are kept: above them the ropes are the same rows at every
        // height, cheaper to draw again (clipped to those rows) than to keep and copy.
        const QRect hookPixels = DevicePixels(valueBoxes.hook, ratio, bounds);
        if (hooks_.PutBack(hookKey, pixels)) {
            ++patchesPutBack_;
            if (hookPixels.top() > ropePixels.top()) {
                graphics->ClipToDevicePixels(QRect(ropePixels.left(), ropePixels.top(),
                                                   ropePixels.width(),
                                                   hookPixels.top() - ropePixels.top()));
                DrawRopes(*graphics, g, look);
                graphics->ResetClip();
            }
        } else {
            DrawRopeAndHook(*graphics, g, look);
            hooks_.Keep(hookKey, pixels, hookPixels);
        }
        if (!text_) return true;
        if (labelPixels.intersects(ropePixels)) {
            DrawValueLabel(*graphics, valueLabel, *text_);
        } else if (labels_.PutBack(labelKey, pixels)) {
            ++patchesPutBack_;
        } else {
            DrawValueLabel(*graphics, valueLabel, *text_);
            labels_.Keep(labelKey, pixels, labelPixels);
        }
        return true;
    }

    // Otherwise the patch that they can touch is put back to background and bar, and
    // everything that reaches into it is drawn again, clipped to it, in the full order.
    const QRegion patch = QRegion(ropePixels) | QRegion(labelPixels);
    for (const QRect& rect : patch) frame.CopyPixelsFrom(*base_, rect);
    graphics->ClipToDevicePixels(patch);
    DrawRopeAndHook(*graphics, g, look);
    if (text_) {
        if (patch.intersects(Grown(rangeLabelInk_))) DrawRangeLabels(*graphics, g, data, *text_);
        DrawValueLabel(*graphics, valueLabel, *text_);
        if (patch.intersects(Grown(captionInk_))) DrawCaption(*graphics, g, data, *text_);
    }
    return true;
}
