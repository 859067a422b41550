/*
 * Passes a widget's ratio to its frame engine and copies the engine's front frame to the screen,
 * working out which part of the painted area stays bare.
 */
#include "gauge/window/front_frame_painting.h"

#include <QWidget>

#include "gauge/engine/frame_engine.h"
#include "platform/drawing/graphics.h"

void KeepSurfaceRatio(const QWidget& widget, FrameEngine& engine) {
    engine.SetSurfaceRatio(widget.devicePixelRatioF());
}

QRegion PaintFrontFrame(platform::Graphics& graphics, const FrameEngine& engine,
                        const QRegion& area) {
    QRegion bare = area;
    graphics.SetSmoothingMode(platform::SmoothingMode::Default);
    // Frames are made at the widget's device-pixel size: one image pixel per screen pixel.
    engine.WithFrontFrame([&](const platform::Bitmap* frame) {
        if (!frame) return;
        graphics.DrawImageInDevicePixels(frame);
        // Measured in widget units like `area`: an image 300 pixels wide with ratio 1.5 covers
        // 200.
        bare -= QRect(QPoint(0, 0), frame->Image().deviceIndependentSize().toSize());
    });
    return bare;
}
