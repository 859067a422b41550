// Where the elements of a hook-gauge frame can leave ink, in drawing units, so that a new
// frame is redrawn and repainted only where it can differ from the one before.
#pragma once

#include <QRect>
#include <QRectF>
#include <QRegion>
#include <QString>

#include "gauge/drawing/hook_gauge_geometry.h"
#include "gauge/drawing/reading_look.h"
#include "platform/drawing/font.h"
#include "platform/drawing/string_format.h"

// The ropes and the hook (ropes one unit wide, the hook as wide as its look, flat caps): from
// the bar top down to the bottom of the bend, across the block. Empty when not drawn.
QRectF RopeAndHookBox(const HookGaugeGeometry& g, const HookLook& look);
// The block and the hook below it: RopeAndHookBox from the block's cross-bar down. Above
// it the ropes alone leave ink.
QRectF HookBox(const HookGaugeGeometry& g, const HookLook& look);

// A label as DrawString places it: its layout box (advance width by cell height) joined
// with the ink of its glyphs, which may reach past the box.
QRectF LabelBox(const QString& text, const platform::Font& font, const platform::PointF& anchor,
                platform::StringAlignment align, platform::StringAlignment lineAlign);

// The boxes of the value's own elements: the ropes and hook, and the value label (empty
// when the frame has no labels); with the block and hook alone (HookBox), since above the
// block the ropes leave the same ink at every height of the hook.
struct HookGaugeValueBoxes {
    QRectF ropeAndHook;
    QRectF valueLabel;
    QRectF hook;
};
HookGaugeValueBoxes ValueBoxes(const HookGaugeGeometry& g, const HookLook& look,
                               const platform::Font* font, const QString& valueText,
                               const platform::PointF& valueAnchor);

// Whether every edge of the box is a finite number (a range with an infinite end places
// the hook nowhere).
bool IsFiniteBox(const QRectF& box);

// The whole pixels where two frames of one layer can differ, with a pixel of margin for the
// anti-aliasing at the edges, inside `bounds`; all of `bounds` when a box is not finite.
// The ropes of one layer look the same in every frame, so where both frames draw them, the
// rows above both blocks are left out; where only one does, the ropes count from the bar top.
QRegion RepaintRegion(const HookGaugeValueBoxes& before, const HookGaugeValueBoxes& after,
                      const QRect& bounds);
