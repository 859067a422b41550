// The steps of a hook-gauge frame, one function each, so that the full drawing and the
// layered frames draw every element in exactly the same way. In drawing order: background,
// bar, ropes and hook, range labels, value label, caption.
#pragma once

#include <memory>

#include <QString>

#include "gauge/model/hook_gauge_data.h"
#include "gauge/drawing/hook_gauge_geometry.h"
#include "platform/drawing/brushes.h"
#include "platform/drawing/font.h"
#include "platform/drawing/graphics.h"
#include "platform/drawing/string_format.h"

void DrawGaugeBackground(platform::Graphics& graphics, const platform::Rect& pixelRect,
                         platform::ARGB color);
void DrawGaugeBar(platform::Graphics& graphics, const HookGaugeGeometry& g);
void DrawRopeAndHook(platform::Graphics& graphics, const HookGaugeGeometry& g);

// The brush, font and format that every label of a frame is drawn with. The font is made
// for the surface of `graphics` and serves surfaces of the same ratio while that surface
// lives. Only for geometries with a font height (surfaces of 17 pixels and more).
struct GaugeTextTools {
    GaugeTextTools(platform::Graphics& graphics, const HookGaugeGeometry& g, platform::ARGB color,
                   const QString& face);
    platform::SolidBrush brush;
    std::unique_ptr<platform::Font> font;
    platform::StringFormat format;
};

// The value with its unit as the label under the bar shows it ("37 m"; "37.5 m" with one
// decimal).
QString ValueLabelText(const HookGaugeData& data);

// A label fitted to the surface's width: the whole number where it fits, otherwise a
// compact exponent form ("1.0e308 m"), so that the number and its unit are never cut off.
struct FittedLabel {
    QString text;
    platform::PointF anchor;
};
// The value label under the bar. Centred under the bar like every label that fits; one
// that cannot fit there even in its shortest form is moved sideways into the surface.
FittedLabel FitValueLabel(const HookGaugeGeometry& g, const HookGaugeData& data,
                          const platform::Font& font);

// The labels, each in its alignment. Text is drawn anti-aliased; the context's hint is
// restored afterwards.
void DrawRangeLabels(platform::Graphics& graphics, const HookGaugeGeometry& g,
                     const HookGaugeData& data, GaugeTextTools& tools);
void DrawValueLabel(platform::Graphics& graphics, const FittedLabel& label, GaugeTextTools& tools);
void DrawCaption(platform::Graphics& graphics, const HookGaugeGeometry& g,
                 const HookGaugeData& data, GaugeTextTools& tools);
