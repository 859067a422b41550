#include "gauge/drawing/hook_gauge_parts.h"

#include <algorithm>
#include <utility>

#include "gauge/drawing/hook_gauge_boxes.h"
#include "gauge/drawing/text_format.h"
#include "gauge/model/reading_words.h"
#include "platform/drawing/pen.h"

using namespace platform;

namespace {

constexpr ARGB kBarEdgeColor = 0xFF000000;
constexpr ARGB kBarMiddleColor = 0xFFE1E1E1;
constexpr float kBarBlendPositions[] = {0.0f, 0.2f, 0.5f, 0.8f, 1.0f};
constexpr float kBarBlendFactors[] = {0.0f, 0.5f, 1.0f, 0.5f, 0.0f};
constexpr float kHookArcStart = 270.0f;
constexpr float kHookArcSweep = 270.0f;
constexpr int kTextWeight = 400;

std::unique_ptr<Font> MakeLabelFont(Graphics& graphics, int height, const QString& face,
                                    const LabelStyle& style) {
    LogFont description;
    description.SetFaceName(face);
    description.height = style.cellHeight > 0 ? style.cellHeight : height;
    description.weight = style.weight > 0 ? style.weight : kTextWeight;
    description.italic = style.italic;
    DeviceContext* dc = graphics.GetHDC();
    auto font = std::make_unique<Font>(dc, description);
    graphics.ReleaseHDC(dc);
    return font;
}

RectF Anchored(const PointF& p) { return RectF(p.X, p.Y, 0, 0); }

// The forms a number can take on a label, longest first: the number with its decimals,
// then exponent forms with one and with no decimal.
QStringList NumberForms(double value, int decimals) {
    return {FormatLabelNumber(value, decimals), FormatExponent(value, 1), FormatExponent(value, 0)};
}

// The first of the texts whose box, anchored at `anchor` in the given alignment, lies
// inside the surface's width; the last (the shortest) when none does.
QString FirstFitting(const HookGaugeGeometry& g, const QStringList& texts, const Font& font,
                     const PointF& anchor, StringAlignment align, StringAlignment lineAlign,
                     QRectF* box) {
    QString text;
    for (const QString& candidate : texts) {
        text = candidate;
        *box = LabelBox(text, font, anchor, align, lineAlign);
        if (box->left() >= 0 && box->right() <= g.width) break;
    }
    return text;
}

// The text cut at its end with an ellipsis ("…") so that its box is no wider than `width`;
// the text itself when it is not. Never cut at both sides: moved, it lies in the surface.
QString Elided(const QString& text, const Font& font, double width) {
    const auto tooWide = [&](const QString& candidate) {
        return LabelBox(candidate, font, PointF{0, 0}, StringAlignment::Near,
                        StringAlignment::Near)
                   .width() > width;
    };
    if (!tooWide(text)) return text;
    // The box counts the ink too, which may reach a little past the advance the metrics
    // elide by: a pixel less at a time until it fits.
    const QFontMetricsF metrics = font.Metrics();
    for (double room = width; room > 0; room -= 1) {
        const QString cut = metrics.elidedText(text, Qt::ElideRight, room);
        if (!tooWide(cut)) return cut;
    }
    return {};
}

// The anchor moved sideways just so far that the box lies inside the surface's width, its
// start first when it cannot.
float IntoSurface(const HookGaugeGeometry& g, const QRectF& box, float x) {
    if (box.right() > g.width) return x - float(std::min(box.right() - g.width, box.left()));
    if (box.left() < 0) return x - float(box.left());
    return x;
}

// Text is anti-aliased whatever the context's hint; the hint is put back afterwards.
class AntiAliasedText {
public:
    explicit AntiAliasedText(Graphics& graphics)
        : graphics_(graphics), saved_(graphics.GetTextRenderingHint()) {
        graphics_.SetTextRenderingHint(TextRenderingHint::AntiAlias);
    }
    ~AntiAliasedText() { graphics_.SetTextRenderingHint(saved_); }
    AntiAliasedText(const AntiAliasedText&) = delete;
    AntiAliasedText& operator=(const AntiAliasedText&) = delete;

private:
    Graphics& graphics_;
    TextRenderingHint saved_;
};

}  // namespace

void DrawGaugeBackground(Graphics& graphics, const Rect& pixelRect, ARGB color) {
    SolidBrush background(color);
    graphics.FillRectangle(&background, pixelRect.X, pixelRect.Y, pixelRect.Width,
                           pixelRect.Height);
}

void DrawGaugeBar(Graphics& graphics, const HookGaugeGeometry& g) {
    const RectF bar(g.barLeft, g.barTop, g.barWidth, g.barHeight);
    LinearGradientBrush brush(bar, kBarEdgeColor, kBarMiddleColor, LinearGradientMode::Horizontal);
    brush.SetWrapMode(WrapMode::Tile);
    brush.SetBlend(kBarBlendFactors, kBarBlendPositions, 5);
    graphics.FillRectangle(&brush, bar);
}

void DrawBarReading(Graphics& graphics, const HookGaugeGeometry& g, const HookGaugeData& data) {
    if (data.state == ReadingState::Lost) {
        // Beside the hook's path only: the hook stays plain to see over the bar.
        HatchBrush hatch(kLostHatchColor);
        const float pathLeft = float(g.hookLeft - g.b);
        const float pathRight = float(g.hookLeft + 7 * g.b);
        graphics.FillRectangle(&hatch, RectF(g.barLeft, g.barTop, pathLeft - g.barLeft, g.barHeight));
        graphics.FillRectangle(&hatch, RectF(pathRight, g.barTop,
                                             g.barLeft + g.barWidth - pathRight, g.barHeight));
    }
    if (!data.limits.Any()) return;
    // A mark reaches a little left of the bar, where nothing else is drawn, so that it shows
    // on the bar's dark edge too.
    const float from = float(g.barLeft - 4 * g.b);
    const float to = g.barLeft + g.barWidth;
    const struct {
        const std::optional<double>& threshold;
        bool limit;
    } marks[] = {{data.limits.lowerLimit, true},
                 {data.limits.lowerWarning, false},
                 {data.limits.upperWarning, false},
                 {data.limits.upperLimit, true}};
    for (const auto& mark : marks) {
        if (!mark.threshold) continue;
        const float row = HookTopAt(g, data.minValue, data.maxValue, *mark.threshold);
        Pen pen(mark.limit ? kLimitMarkColor : kWarningMarkColor, 1.0f);
        if (!mark.limit) pen.SetDashStyle(DashStyle::Dash);
        graphics.DrawLine(&pen, from, row, to, row);
    }
}

void DrawRopeAndHook(Graphics& graphics, const HookGaugeGeometry& g, const HookLook& look) {
    if (!look.drawn) return;
    const float b = float(g.b);
    const float left = g.hookLeft;
    const float top = g.hookTop;
    Pen rope(look.ropeColor, 1.0f);
    Pen hook(look.hookColor, look.hookWidth);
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

void DrawRopes(Graphics& graphics, const HookGaugeGeometry& g, const HookLook& look) {
    if (!look.drawn) return;
    const float left = g.hookLeft;
    const float top = g.hookTop;
    Pen rope(look.ropeColor, 1.0f);
    graphics.DrawLine(&rope, left, g.barTop, left, top);
    graphics.DrawLine(&rope, float(left + 6 * g.b), top, float(left + 6 * g.b), g.barTop);
    graphics.DrawLine(&rope, float(left + 3 * g.b), top, float(left + 3 * g.b), g.barTop);
}

GaugeTextTools::GaugeTextTools(Graphics& graphics, const HookGaugeGeometry& g, ARGB color,
                               const QString& face, const LabelStyle& style)
    : brush(color),
      font(MakeLabelFont(graphics, g.fontHeight, face, style)),
      format(StringFormat::GenericTypographic()) {}

bool ShowsValue(const HookGaugeData& data) {
    return data.hasValue && data.state != ReadingState::Waiting;
}

QString ValueLabelText(const HookGaugeData& data) {
    return FormatLabelNumber(data.value, data.decimals) + QLatin1Char(' ') + data.unit;
}

QString ValueText(const HookGaugeData& data) {
    return ShowsValue(data) ? ValueLabelText(data)
                            : StateWords(data.words, data.state, data.staleSeconds,
                                         QString::fromStdString(data.lostReason));
}

ValueLabelWords ValueLabelWordsOf(const HookGaugeData& data) {
    ValueLabelWords words;
    if (data.zone != ReadingZone::Normal)
        words.before = ZoneWord(data.words, data.zone) + QLatin1Char(' ');
    words.after = QLatin1Char(' ') + data.unit;
    if (data.state != ReadingState::Live)
        words.after +=
            QLatin1Char(' ') + StateWords(data.words, data.state, data.staleSeconds,
                                          QString::fromStdString(data.lostReason));
    return words;
}

ValueLabelChoices ValueLabelCandidates(const HookGaugeData& data) {
    if (!ShowsValue(data)) return {{ValueText(data)}, {0}};
    const ValueLabelWords words = ValueLabelWordsOf(data);
    ValueLabelChoices choices;
    for (const QString& number : NumberForms(data.value, data.decimals)) {
        choices.texts.push_back(words.before + number + words.after);
        choices.keep.push_back(words.before.size() + number.size());
    }
    return choices;
}

FittedLabel FitValueLabel(const HookGaugeGeometry& g, const HookGaugeData& data, const Font& font) {
    return FitValueLabel(g, ValueLabelCandidates(data), font);
}

FittedLabel FitValueLabel(const HookGaugeGeometry& g, const ValueLabelChoices& choices,
                          const Font& font) {
    FittedLabel label{QString(), g.valueLabelAnchor};
    QRectF box;
    label.text = FirstFitting(g, choices.texts, font, label.anchor, StringAlignment::Center,
                              StringAlignment::Near, &box);
    // Wider than the surface even in its shortest form (a long unit, a long reason): cut
    // at its end, where the unit and the words stand, in the longest form whose number
    // stays whole.
    if (box.width() > g.width) {
        for (qsizetype i = 0; i < choices.texts.size(); ++i) {
            label.text = Elided(choices.texts[i], font, g.width);
            const qsizetype keep = i < choices.keep.size() ? choices.keep[i] : 0;
            if (label.text.size() > keep && label.text.left(keep) == choices.texts[i].left(keep))
                break;
        }
        box = LabelBox(label.text, font, label.anchor, StringAlignment::Center,
                       StringAlignment::Near);
    }
    // Too wide to stand centred under the bar: into the surface, its start first.
    label.anchor.X = IntoSurface(g, box, label.anchor.X);
    return label;
}

// Both ends alike, so that "0.50" never stands over "0" nor "1000000000" over "-1.0e9"; the
// shortest form when none fits.
std::pair<QString, QString> RangeLabelTexts(const HookGaugeGeometry& g,
                                            const HookGaugeData& data, const Font& font) {
    const QStringList tops = NumberForms(data.maxValue, data.decimals);
    const QStringList bottoms = NumberForms(data.minValue, data.decimals);
    const auto fits = [&](const QString& text, const PointF& anchor) {
        const QRectF box =
            LabelBox(text, font, anchor, StringAlignment::Near, StringAlignment::Far);
        return box.left() >= 0 && box.right() <= g.width;
    };
    qsizetype form = 0;
    while (form + 1 < tops.size() &&
           !(fits(tops[form], g.maxLabelAnchor) && fits(bottoms[form], g.minLabelAnchor)))
        ++form;
    return {tops[form], bottoms[form]};
}

void DrawRangeLabels(Graphics& graphics, const HookGaugeGeometry& g, const HookGaugeData& data,
                     GaugeTextTools& tools) {
    AntiAliasedText antiAliased(graphics);
    tools.format.SetLineAlignment(StringAlignment::Far);
    tools.format.SetAlignment(StringAlignment::Near);
    const auto [top, bottom] = RangeLabelTexts(g, data, *tools.font);
    for (const auto& [text, anchor] :
         {std::pair{top, g.maxLabelAnchor}, std::pair{bottom, g.minLabelAnchor}})
        graphics.DrawString(text, tools.font.get(), Anchored(anchor), &tools.format,
                            &tools.brush);
}

void DrawValueLabel(Graphics& graphics, const FittedLabel& label, GaugeTextTools& tools) {
    AntiAliasedText antiAliased(graphics);
    tools.format.SetLineAlignment(StringAlignment::Near);
    tools.format.SetAlignment(StringAlignment::Center);
    graphics.DrawString(label.text, tools.font.get(), Anchored(label.anchor), &tools.format,
                        &tools.brush);
}

FittedLabel FitCaption(const HookGaugeGeometry& g, const QString& caption, const Font& font) {
    FittedLabel label{Elided(caption, font, g.width), g.captionAnchor};
    const QRectF box =
        LabelBox(label.text, font, label.anchor, StringAlignment::Center, StringAlignment::Far);
    label.anchor.X = IntoSurface(g, box, label.anchor.X);
    return label;
}

void DrawCaption(Graphics& graphics, const HookGaugeGeometry& g, const HookGaugeData& data,
                 GaugeTextTools& tools) {
    AntiAliasedText antiAliased(graphics);
    tools.format.SetLineAlignment(StringAlignment::Far);
    tools.format.SetAlignment(StringAlignment::Center);
    const FittedLabel caption = FitCaption(g, data.caption, *tools.font);
    graphics.DrawString(caption.text, tools.font.get(), Anchored(caption.anchor), &tools.format,
                        &tools.brush);
}
