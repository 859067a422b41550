// Renders gauge frames for the tests.
#pragma once

#include <QImage>

#include "gauge/drawing/bitmap_slot.h"
#include "gauge/drawing/draw_hook_gauge.h"
#include "gauge/model/hook_gauge_data.h"

// One hook-gauge frame of width x height, drawn as the gauge draws it.
inline QImage RenderGaugeFrame(const HookGaugeData& data, int width, int height,
                               platform::Status* lastStatus = nullptr) {
    BitmapSlot slot;
    if (!CreateSurface(slot, width, height)) return {};
    {
        auto graphics = OpenSurfaceGraphics(slot);
        DrawHookGauge(platform::Rect{0, 0, width, height},
                      platform::RectF(0, 0, float(width), float(height)), *graphics, data);
        if (lastStatus) *lastStatus = graphics->LastStatus();
    }
    return slot.image()->Image().copy();
}

// The same at a device pixel ratio: the background covers every pixel of the surface.
inline QImage RenderGaugeFrameAt(const HookGaugeData& data, QSize size, double ratio) {
    BitmapSlot slot;
    if (!CreateSurface(slot, size.width(), size.height(), ratio)) return {};
    {
        auto graphics = OpenSurfaceGraphics(slot);
        const QRect cover = slot.image()->CoveringRect();
        DrawHookGauge(platform::Rect{0, 0, cover.width(), cover.height()},
                      platform::RectF(0, 0, float(size.width()), float(size.height())), *graphics,
                      data);
    }
    return slot.image()->Image().copy();
}
