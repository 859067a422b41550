#include "gauge/drawing/draw_hook_gauge.h"

#include "gauge/drawing/hook_gauge_geometry.h"
#include "gauge/drawing/hook_gauge_parts.h"

using namespace platform;

void DrawHookGauge(const Rect& pixelRect, const RectF& layoutRect, Graphics& graphics,
                   const HookGaugeData& data) {
    graphics.SetSmoothingMode(SmoothingMode::HighQuality);
    DrawGaugeBackground(graphics, pixelRect, data.backgroundColor);
    const HookGaugeGeometry g = ComputeHookGaugeGeometry(layoutRect.Width, layoutRect.Height,
                                                         data.minValue, data.maxValue, data.value);
    DrawGaugeBar(graphics, g);
    DrawBarReading(graphics, g, data);
    DrawRopeAndHook(graphics, g, HookLookOf(data));
    // Below 17 pixels of height there is no font size to draw the labels with.
    if (g.fontHeight <= 0) return;
    GaugeTextTools tools(graphics, g, data.textColor, data.fontFace, data.labelStyle);
    DrawRangeLabels(graphics, g, data, tools);
    DrawValueLabel(graphics, FitValueLabel(g, data, *tools.font), tools);
    DrawCaption(graphics, g, data, tools);
}
