#include "gauge/draw_hook_gauge.h"

#include "gauge/hook_gauge_geometry.h"
#include "gauge/text_format.h"
#include "platform/drawing/brushes.h"
#include "platform/drawing/font.h"
#include "platform/drawing/pen.h"
#include "platform/drawing/string_format.h"

using namespace platform;

namespace {

constexpr ARGB kBarEdgeColor = 0xFF000000;
constexpr ARGB kBarMiddleColor = 0xFFE1E1E1;
constexpr float kBarBlendPositions[] = {0.0f, 0.2f, 0.5f, 0.8f, 1.0f};
constexpr float kBarBlendFactors[] = {0.0f, 0.5f, 1.0f, 0.5f, 0.0f};
constexpr ARGB kRopeColor = 0xFF646464;
constexpr ARGB kHookColor = 0xFF000000;
constexpr float kHookArcStart = 270.0f;
constexpr float kHookArcSweep = 270.0f;
constexpr int kTextWeight = 400;

void DrawBar(Graphics& graphics, const HookGaugeGeometry& g) {
    const RectF bar(g.barLeft, g.barTop, g.barWidth, g.barHeight);
    LinearGradientBrush brush(bar, kBarEdgeColor, kBarMiddleColor, LinearGradientMode::Horizontal);
    brush.SetWrapMode(WrapMode::Tile);
    brush.SetBlend(kBarBlendFactors, kBarBlendPositions, 5);
    graphics.FillRectangle(&brush, bar);
}

void DrawRopeAndHook(Graphics& graphics, const HookGaugeGeometry& g) {
    const float b = float(g.b);
    const float left = g.hookLeft;
    const float top = g.hookTop;
    Pen rope(kRopeColor, 1.0f);
    Pen hook(kHookColor, 1.0f);
    graphics.DrawLine(&rope, left, g.barTop, left, top);
    graphics.DrawLine(&rope, left, top, float(left + 6 * g.b), top);  // cross-bar of the block
    graphics.DrawLine(&rope, float(left + 6 * g.b), top, float(left + 6 * g.b), g.barTop);
    graphics.DrawLine(&rope, float(left + 3 * g.b), top, float(left + 3 * g.b), g.barTop);

    // Shank, then the bend: from the top of the circle clockwise round to its left-most point.
    graphics.DrawLine(&hook, float(left + 3 * g.b), top, float(left + 3 * g.b),
                      float(top + 10 * g.b - 6 * g.b));
    graphics.DrawArc(&hook, RectF(left, float(top + 4 * g.b), 6 * b, 6 * b), kHookArcStart,
                     kHookArcSweep);
}

void DrawLabels(Graphics& graphics, const HookGaugeGeometry& g, const HookGaugeData& data) {
    SolidBrush textBrush(data.textColor);

    LogFont description;
    description.SetFaceName(QStringLiteral("Tahoma"));
    description.height = g.fontHeight;
    description.weight = kTextWeight;
    DeviceContext* dc = graphics.GetHDC();
    Font font(dc, description);
    graphics.ReleaseHDC(dc);

    const TextRenderingHint savedHint = graphics.GetTextRenderingHint();
    graphics.SetTextRenderingHint(TextRenderingHint::AntiAlias);

    StringFormat format(StringFormat::GenericTypographic());
    auto anchored = [](const PointF& p) { return RectF(p.X, p.Y, 0, 0); };

    format.SetLineAlignment(StringAlignment::Far);
    format.SetAlignment(StringAlignment::Near);
    graphics.DrawString(FormatNoDecimals(data.maxValue), &font, anchored(g.maxLabelAnchor), &format,
                        &textBrush);
    graphics.DrawString(FormatNoDecimals(data.minValue), &font, anchored(g.minLabelAnchor), &format,
                        &textBrush);

    format.SetLineAlignment(StringAlignment::Near);
    format.SetAlignment(StringAlignment::Center);
    graphics.DrawString(FormatNoDecimals(data.value) + QLatin1Char(' ') + data.unit, &font,
                        anchored(g.valueLabelAnchor), &format, &textBrush);

    format.SetLineAlignment(StringAlignment::Far);
    format.SetAlignment(StringAlignment::Center);
    graphics.DrawString(data.caption, &font, anchored(g.captionAnchor), &format, &textBrush);

    graphics.SetTextRenderingHint(savedHint);
}

}  // namespace

void DrawHookGauge(const Rect& pixelRect, const RectF& layoutRect, Graphics& graphics,
                   const HookGaugeData& data) {
    graphics.SetSmoothingMode(SmoothingMode::HighQuality);
    {
        SolidBrush background(data.backgroundColor);
        graphics.FillRectangle(&background, pixelRect.X, pixelRect.Y, pixelRect.Width,
                               pixelRect.Height);
    }
    const HookGaugeGeometry g = ComputeHookGaugeGeometry(layoutRect.Width, layoutRect.Height,
                                                         data.minValue, data.maxValue, data.value);
    DrawBar(graphics, g);
    DrawRopeAndHook(graphics, g);
    // Below 17 pixels of height there is no font size to draw the labels with.
    if (g.fontHeight > 0) DrawLabels(graphics, g, data);
}
