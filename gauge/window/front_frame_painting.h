// How a gauge widget puts its engine's frames on the screen, the program's and the library's
// alike: the engine is kept told of the widget's device-pixel ratio, and a paint copies the
// last finished frame at the top-left corner, one image pixel per screen pixel.
#pragma once

#include <QRegion>

class FrameEngine;
class QWidget;

namespace platform {
class Graphics;
}

// Tells `engine` the ratio `widget` has now (a change wakes its worker).
void KeepSurfaceRatio(const QWidget& widget, FrameEngine& engine);

// Draws the engine's last finished frame with `graphics` (opened on the widget) and returns
// the part of `area` that no frame covers: all of it before the first frame, and what a
// larger widget shows beyond a frame still being drawn at the new size.
QRegion PaintFrontFrame(platform::Graphics& graphics, const FrameEngine& engine,
                        const QRegion& area);
