#include "tools/render/render_job.h"

#include <QImageWriter>

#include "gauge/bitmap_slot.h"
#include "gauge/draw_hook_gauge.h"
#include "gauge/intro_frame.h"
#include "platform/drawing/bitmap.h"

namespace {

RenderOutcome Failure(std::string message) { return RenderOutcome{1, std::move(message)}; }

// The background a gauge window gives its intro: the system's button face.
platform::ARGB DefaultBackground() { return HookGaugeData().backgroundColor; }

bool RenderGauge(const RenderRequest& request, BitmapSlot& slot) {
    const int w = int(request.width);
    const int h = int(request.height);
    if (!CreateSurface(slot, w, h)) return false;
    auto graphics = OpenSurfaceGraphics(slot);
    if (!graphics) return false;
    HookGaugeData data;
    data.minValue = request.minValue;
    data.maxValue = request.maxValue;
    data.value = request.value;
    data.unit = request.unit;
    data.caption = request.caption;
    DrawHookGauge(platform::Rect{0, 0, w, h}, platform::RectF(0, 0, float(w), float(h)), *graphics,
                  data);
    return true;
}

}  // namespace

RenderOutcome RunRenderJob(const RenderRequest& request) {
    if (request.width <= 0 || request.height <= 0)
        return Failure("the size must be positive in both directions");
    if (request.width > platform::Bitmap::kMaxSide || request.height > platform::Bitmap::kMaxSide)
        return Failure("the size is too large: at most " +
                       std::to_string(platform::Bitmap::kMaxSide) + " pixels a side");

    BitmapSlot slot;
    bool made = false;
    switch (request.kind) {
        case RenderRequest::Kind::Gauge: made = RenderGauge(request, slot); break;
        case RenderRequest::Kind::Intro:
            DrawIntroFrame(slot, DefaultBackground(), int(request.width), int(request.height),
                           request.digit);
            made = slot.HasImage();
            break;
    }
    if (!made || !slot.image() || !slot.image()->IsValid())
        return Failure("not enough memory for a surface of " + std::to_string(request.width) + "x" +
                       std::to_string(request.height) + " pixels");

    QImageWriter writer(request.outputPath, "png");
    if (!writer.write(slot.image()->Image()))
        return Failure("cannot write '" + request.outputPath.toStdString() +
                       "': " + writer.errorString().toStdString());
    return {};
}
