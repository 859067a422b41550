// The steps of a hook-gauge frame, one function each, so that the full drawing and the
// layered frames draw every element in exactly the same way. In drawing order: background,
// bar, the reading's marks on the bar, ropes and hook, range labels, value label, caption.
#pragma once

#include <memory>
#include <utility>

#include <QString>
#include <QStringList>

#include "gauge/model/hook_gauge_data.h"
#include "gauge/drawing/hook_gauge_geometry.h"
#include "gauge/drawing/reading_look.h"
#include "platform/drawing/brushes.h"
#include "platform/drawing/font.h"
#include "platform/drawing/graphics.h"
#include "platform/drawing/string_format.h"

void DrawGaugeBackground(platform::Graphics& graphics, const platform::Rect& pixelRect,
                         platform::ARGB color);
void DrawGaugeBar(platform::Graphics& graphics, const HookGaugeGeometry& g);
// Over the bar: the hatching of a lost reading (beside the hook's path), then a line for each threshold set, at the
// height where the top of the hook stands when the value equals it (outside the range: at
// the bar's end, like the hook). `g` is any geometry of the frame (the value is not read).
void DrawBarReading(platform::Graphics& graphics, const HookGaugeGeometry& g,
                    const HookGaugeData& data);
void DrawRopeAndHook(platform::Graphics& graphics, const HookGaugeGeometry& g,
                     const HookLook& look);
// The three ropes alone, from the bar top down to the block, in DrawRopeAndHook's order:
// above the block they are all that DrawRopeAndHook draws.
void DrawRopes(platform::Graphics& graphics, const HookGaugeGeometry& g, const HookLook& look);

// The brush, font and format that every label of a frame is drawn with. The font is made
// for the surface of `graphics` and serves surfaces of the same ratio while that surface
// lives. Only for geometries with a font height (surfaces of 17 pixels and more).
struct GaugeTextTools {
    GaugeTextTools(platform::Graphics& graphics, const HookGaugeGeometry& g, platform::ARGB color,
                   const QString& face, const LabelStyle& style = {});
    platform::SolidBrush brush;
    std::unique_ptr<platform::Font> font;
    platform::StringFormat format;
};

// The value with its unit ("37 m"; "37.5 m" with one decimal); for a reading without a
// value to show (waiting, or lost before the first), the state's words.
QString ValueText(const HookGaugeData& data);
// The value with its unit ("37 m"; "37.5 m" with one decimal).
QString ValueLabelText(const HookGaugeData& data);

// A label fitted to the surface's width: the whole number where it fits, otherwise a
// compact exponent form ("1.0e308 m"), so that the number and its unit are never cut off.
struct FittedLabel {
    QString text;
    platform::PointF anchor;
};
// The words around the number on the value label: the zone's word before it when it is not
// normal; the unit, and the state's words when it is not live, after it
// ("超限 37 m 过时 12 秒").
struct ValueLabelWords {
    QString before;
    QString after;
};
ValueLabelWords ValueLabelWordsOf(const HookGaugeData& data);
// Whether the frame shows a value at all (not while waiting, nor for a source lost before
// its first value); without one the label is only the state's words.
bool ShowsValue(const HookGaugeData& data);

// The value label under the bar, with the reading's words. Centred under the bar like every
// label that fits; one that cannot fit there even in its shortest form is moved sideways
// into the surface, and one wider than the surface is cut at its end with "…".
FittedLabel FitValueLabel(const HookGaugeGeometry& g, const HookGaugeData& data,
                          const platform::Font& font);
// The texts that the value label of `data` chooses among, in the order tried: the whole
// number, then the compact forms, each with the reading's words; the state's words alone
// for a frame without a value. With each, how many of its characters a cut must leave
// whole (the words before the number and the number). With the surface's geometry and
// font they decide the label: one too wide even in its shortest form is the first whose
// number survives the cut.
struct ValueLabelChoices {
    QStringList texts;
    QList<qsizetype> keep;
};
ValueLabelChoices ValueLabelCandidates(const HookGaugeData& data);
FittedLabel FitValueLabel(const HookGaugeGeometry& g, const ValueLabelChoices& choices,
                          const platform::Font& font);

// The caption above the bar: centred over it, moved sideways into the surface when it does
// not fit there, and cut at its end with "…" when it is wider than the surface.
FittedLabel FitCaption(const HookGaugeGeometry& g, const QString& caption,
                       const platform::Font& font);

// The range's ends as their labels print them (top, bottom): with the gauge's decimals, in
// the same form for both, the longest in which both fit beside the bar.
std::pair<QString, QString> RangeLabelTexts(const HookGaugeGeometry& g,
                                            const HookGaugeData& data,
                                            const platform::Font& font);

// The labels, each in its alignment. Text is drawn anti-aliased; the context's hint is
// restored afterwards.
void DrawRangeLabels(platform::Graphics& graphics, const HookGaugeGeometry& g,
                     const HookGaugeData& data, GaugeTextTools& tools);
void DrawValueLabel(platform::Graphics& graphics, const FittedLabel& label, GaugeTextTools& tools);
void DrawCaption(platform::Graphics& graphics, const HookGaugeGeometry& g,
                 const HookGaugeData& data, GaugeTextTools& tools);
