// Hook-gauge frames drawn from a cached layer. Most of a frame does not move with the
// value: the background, the bar with the reading's marks, the range labels and the caption.
// They are drawn once per size, ratio, range, texts, colours, limits and state into the
// layer; each frame is a new surface that starts as a copy of it, on which only the ropes,
// the hook and the value label are drawn. A hook position or a label text that comes again
// comes back as the pixels an earlier frame drew for it (kept with the layer and forgotten
// with it). Where those could meet the ink of the layer's labels (small surfaces), that
// patch is put back to background and bar and drawn again in the full drawing's order, so
// that every pixel comes out as DrawHookGauge gives it.
//
// One object per gauge; used by one thread at a time (the render worker).
#pragma once

#include <QByteArray>
#include <QHash>
#include <QRectF>
#include <QRegion>
#include <QSize>
#include <QStringList>
#include <memory>
#include <optional>

#include "gauge/drawing/bitmap_slot.h"
#include "gauge/model/frame_inputs.h"
#include "gauge/drawing/hook_gauge_boxes.h"
#include "gauge/model/hook_gauge_data.h"
#include "gauge/drawing/hook_gauge_parts.h"
#include "gauge/drawing/pixel_patches.h"
#include "platform/drawing/bitmap.h"

class HookGaugeLayer {
public:
    HookGaugeLayer();
    ~HookGaugeLayer();
    HookGaugeLayer(const HookGaugeLayer&) = delete;
    HookGaugeLayer& operator=(const HookGaugeLayer&) = delete;

    // A frame that this layer drew, handed back to be drawn over: which layer it was drawn
    // on (LayersMade() then) and the device pixels where it may differ from that layer.
    struct DrawnFrame {
        int layer = 0;
        QRegion pixels;
    };

    // Puts the frame of `data` at `size` and `ratio` into `slot` as a surface of its own,
    // remaking the layer first when anything but the value differs from what it was made
    // for, and returns the boxes of the value's elements in `boxes` and, in `drawn`, what
    // the new frame is for a later call's `over`. When `over` describes what `slot` holds
    // and that layer is still the one in use, only its pixels are put back to the layer's
    // (a moving hook changes a strip, not the picture); otherwise the slot gets a new copy
    // of the layer. False, the slot left empty, when no surface could be made.
    bool DrawFrame(BitmapSlot& slot, const HookGaugeData& data, QSize size, double ratio,
                   HookGaugeValueBoxes* boxes, const DrawnFrame* over = nullptr,
                   DrawnFrame* drawn = nullptr);

    // Whether a layer is held, and how many times one was made (for tests and benchmarks).
    bool HasLayer() const { return layer_ != nullptr; }
    int LayersMade() const { return layersMade_; }
    // How many times a hook or a label was put back from an earlier frame's pixels instead
    // of being drawn (for tests and benchmarks).
    int PatchesPutBack() const { return patchesPutBack_; }
    // How many frames were drawn over an earlier one rather than a new copy of the layer.
    int FramesDrawnOver() const { return framesDrawnOver_; }

private:
    // The value label as fitted on this layer, with its box; measured once per set of texts.
    struct ValueLabelFit {
        FittedLabel label;
        QRectF box;
    };
    const ValueLabelFit& FitLabel(const HookGaugeGeometry& g, const ValueLabelChoices& candidates,
                                  const QByteArray& key);
    bool MakeLayer(const GaugeFrameInputs& inputs, const HookGaugeData& data);
    void Forget();

    std::optional<GaugeFrameInputs> madeFor_;  // the layer's inputs; the value is not used
    std::unique_ptr<platform::Bitmap> base_;   // background and bar
    std::unique_ptr<platform::Bitmap> layer_;  // the base with range labels and caption
    // The labels' brush, font and format; the font is made for layer_, which outlives it.
    std::unique_ptr<GaugeTextTools> text_;
    // The device pixels that the range labels and the caption changed on the layer.
    QRect rangeLabelInk_;
    QRect captionInk_;
    int layersMade_ = 0;
    int framesDrawnOver_ = 0;
    // What earlier frames on this layer drew: the ropes and hook by the hook's position and
    // look, the value label by its texts; and the labels' fits.
    PixelPatches hooks_;
    PixelPatches labels_;
    QHash<QByteArray, ValueLabelFit> labelFits_;
    ValueLabelFit noLabel_;
    int patchesPutBack_ = 0;
};
