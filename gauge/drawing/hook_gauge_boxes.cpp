#include "gauge/drawing/hook_gauge_boxes.h"

#include <cmath>

#include "platform/drawing/graphics.h"

using namespace platform;

bool IsFiniteBox(const QRectF& box) {
    return std::isfinite(box.left()) && std::isfinite(box.top()) && std::isfinite(box.right()) &&
           std::isfinite(box.bottom());
}

QRectF RopeAndHookBox(const HookGaugeGeometry& g, const HookLook& look) {
    if (!look.drawn) return {};
    // Half a pen width beyond every centre line, except at the ropes' flat-capped upper
    // ends on the bar top; the bend's circle is 6b across. The hook's pen may be the wider.
    const double halfPen = 0.5 * qMax(1.0, double(look.hookWidth));
    const double left = g.hookLeft - halfPen;
    const double right = g.hookLeft + 6 * g.b + halfPen;
    const double top = qMin(double(g.barTop), g.hookTop - halfPen);
    const double bottom = g.hookTop + 10 * g.b + halfPen;
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

QRectF HookBox(const HookGaugeGeometry& g, const HookLook& look) {
    QRectF box = RopeAndHookBox(g, look);
    if (box.isEmpty()) return box;
    const double halfPen = 0.5 * qMax(1.0, double(look.hookWidth));
    box.setTop(qMax(box.top(), g.hookTop - halfPen));
    return box;
}

QRectF LabelBox(const QString& text, const Font& font, const PointF& anchor, StringAlignment align,
                StringAlignment lineAlign) {
    if (text.isEmpty() || !font.IsValid()) return {};
    StringFormat format;
    format.SetAlignment(align);
    format.SetLineAlignment(lineAlign);
    const RectF box = Graphics::MeasureTextBox(text, font, RectF(anchor.X, anchor.Y, 0, 0), format);
    const QRectF layout(box.X, box.Y, box.Width, box.Height);
    const QRectF ink = font.Metrics().boundingRect(text).translated(box.X, box.Y + font.Ascent());
    return layout | ink;
}

HookGaugeValueBoxes ValueBoxes(const HookGaugeGeometry& g, const HookLook& look,
                               const Font* font, const QString& valueText,
                               const PointF& valueAnchor) {
    HookGaugeValueBoxes boxes;
    boxes.ropeAndHook = RopeAndHookBox(g, look);
    boxes.hook = HookBox(g, look);
    if (font && g.fontHeight > 0)
        boxes.valueLabel =
            LabelBox(valueText, *font, valueAnchor, StringAlignment::Center, StringAlignment::Near);
    return boxes;
}

QRegion RepaintRegion(const HookGaugeValueBoxes& before, const HookGaugeValueBoxes& after,
                      const QRect& bounds) {
    const bool bothRoped = !before.ropeAndHook.isEmpty() && !after.ropeAndHook.isEmpty();
    const QRectF& hookBefore = bothRoped ? before.hook : before.ropeAndHook;
    const QRectF& hookAfter = bothRoped ? after.hook : after.ropeAndHook;
    // A range with infinite ends leaves the hook nowhere: repaint everything.
    for (const QRectF& box : {hookBefore, hookAfter, before.valueLabel, after.valueLabel})
        if (!IsFiniteBox(box)) return bounds;
    const auto joined = [](const QRectF& a, const QRectF& b) {
        return a.isEmpty() ? b : b.isEmpty() ? a : a | b;
    };
    // The hooks with the ropes between them, and the labels: apart, since the label may
    // stand far from the hook.
    QRegion region;
    for (const QRectF& box :
         {joined(hookBefore, hookAfter), joined(before.valueLabel, after.valueLabel)})
        if (!box.isEmpty()) region += box.adjusted(-1, -1, 1, 1).toAlignedRect() & bounds;
    return region;
}
