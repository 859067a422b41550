// The gauge's labels against the surface's width: every label that fits in whole numbers is
// drawn as it always was, pixel for pixel; one that does not takes a compact exponent form,
// and no label is cut off or loses its unit.
#include <gtest/gtest.h>

#include "gauge/drawing/draw_hook_gauge.h"
#include "gauge/drawing/hook_gauge_boxes.h"
#include "gauge/drawing/hook_gauge_geometry.h"
#include "gauge/drawing/hook_gauge_layer.h"
#include "gauge/drawing/hook_gauge_parts.h"
#include "gauge/drawing/text_format.h"
#include "tests/gauge/gauge_frames.h"
#include "tests/support/pixels.h"

using namespace platform;

namespace {

struct LabelCase {
    int width, height;
    double minValue, maxValue, value;
    const char* unit;
    const char* valueText;  // the label under the bar
    const char* maxText;
    const char* minText;
    bool wholeNumbers;  // every label fits in whole numbers
};

const LabelCase kLabelCases[] = {
    {200, 300, 0, 100, 37, "m", "37 m", "100", "0", true},
    // Negative zero was drawn "-0 m".
    {200, 300, 0, 100, -0.4, "m", "0 m", "100", "0", false},
    {200, 300, -0.3, 100, -0.0, "m", "0 m", "100", "0", false},
    {200, 300, 0, 100, 1e-300, "m", "0 m", "100", "0", true},
    {200, 300, 0, 100, 1e308, "m", "1.0e308 m", "100", "0", false},
    {200, 300, 0, 100, -1e308, "m", "-1.0e308 m", "100", "0", false},
    {200, 300, -1e12, 1e12, 5e11, "m", "500000000000 m", "1.0e12", "-1.0e12", false},
    {200, 300, 0, 100, 1.23456789e25, "metres", "1.2e25 metres", "100", "0", false},
    {228, 352, 0, 40, 1e30, "ft", "1.0e30 ft", "40", "0", false},
    {120, 160, 0, 100, 1e25, "m", "1.0e25 m", "100", "0", false},
    {120, 160, 0, 100, 9999, "m", "9999 m", "100", "0", true},
    {400, 300, 0, 100, 2.5e-7, "Höhe über Grund", "0 Höhe über Grund", "100", "0", true},
    {400, 300, 0, 100, 1e300, "Höhe über Grund", "1.0e300 Höhe über Grund", "100", "0", false},
};

HookGaugeData DataOf(const LabelCase& c) {
    HookGaugeData data;
    data.minValue = c.minValue;
    data.maxValue = c.maxValue;
    data.value = c.value;
    data.unit = QString::fromUtf8(c.unit);
    return data;
}

// The frame as the gauge drew it before labels were fitted: every label in whole numbers
// at its anchor, whether or not it fits.
QImage WholeNumberFrame(const HookGaugeData& data, int width, int height) {
    BitmapSlot slot;
    if (!CreateSurface(slot, width, height)) return {};
    {
        auto graphics = OpenSurfaceGraphics(slot);
        graphics->SetSmoothingMode(SmoothingMode::HighQuality);
        DrawGaugeBackground(*graphics, Rect{0, 0, width, height}, data.backgroundColor);
        const HookGaugeGeometry g = ComputeHookGaugeGeometry(
            float(width), float(height), data.minValue, data.maxValue, data.value);
        DrawGaugeBar(*graphics, g);
        DrawRopeAndHook(*graphics, g, HookLookOf(data));
        GaugeTextTools tools(*graphics, g, data.textColor, data.fontFace);
        graphics->SetTextRenderingHint(TextRenderingHint::AntiAlias);
        const auto draw = [&](const QString& text, PointF at, StringAlignment align,
                              StringAlignment line) {
            tools.format.SetAlignment(align);
            tools.format.SetLineAlignment(line);
            graphics->DrawString(text, tools.font.get(), RectF(at.X, at.Y, 0, 0), &tools.format,
                                 &tools.brush);
        };
        draw(FormatNoDecimals(data.maxValue), g.maxLabelAnchor, StringAlignment::Near,
             StringAlignment::Far);
        draw(FormatNoDecimals(data.minValue), g.minLabelAnchor, StringAlignment::Near,
             StringAlignment::Far);
        draw(FormatNoDecimals(data.value) + QLatin1Char(' ') + data.unit, g.valueLabelAnchor,
             StringAlignment::Center, StringAlignment::Near);
        draw(data.caption, g.captionAnchor, StringAlignment::Center, StringAlignment::Far);
    }
    return slot.image()->Image().copy();
}

TEST(LabelFit, LabelsTakeTheirWholeNumberOrACompactFormAndNeverLoseTheirUnit) {
    for (const LabelCase& c : kLabelCases) {
        SCOPED_TRACE(testing::Message()
                     << c.width << "x" << c.height << ", " << c.value << " " << c.unit);
        const HookGaugeData data = DataOf(c);
        BitmapSlot slot;
        ASSERT_TRUE(CreateSurface(slot, c.width, c.height));
        auto graphics = OpenSurfaceGraphics(slot);
        const HookGaugeGeometry g = ComputeHookGaugeGeometry(
            float(c.width), float(c.height), data.minValue, data.maxValue, data.value);
        GaugeTextTools tools(*graphics, g, data.textColor, data.fontFace);

        const FittedLabel label = FitValueLabel(g, data, *tools.font);
        EXPECT_EQ(label.text, QString::fromUtf8(c.valueText));
        const QRectF box = LabelBox(label.text, *tools.font, label.anchor, StringAlignment::Center,
                                    StringAlignment::Near);
        EXPECT_GE(box.left(), 0);
        EXPECT_LE(box.right(), c.width);

        // The range labels, read back from what was drawn: their ink stays off the edge.
        const QImage frame = RenderGaugeFrame(data, c.width, c.height);
        const QRgb bg = data.backgroundColor;
        const QRect rightEdge(c.width - 1, 0, 1, c.height);
        const QRect leftEdge(0, 0, 1, c.height);
        EXPECT_FALSE(FindInk(frame, rightEdge, bg).found);
        EXPECT_FALSE(FindInk(frame, leftEdge, bg).found);
        for (const auto& [text, anchor] :
             {std::pair{c.maxText, g.maxLabelAnchor}, std::pair{c.minText, g.minLabelAnchor}}) {
            const QRectF range = LabelBox(QString::fromLatin1(text), *tools.font, anchor,
                                          StringAlignment::Near, StringAlignment::Far);
            EXPECT_LE(range.right(), c.width) << text;
        }

        // What fits is drawn as it always was; what does not, differs.
        const QImage whole = WholeNumberFrame(data, c.width, c.height);
        ASSERT_EQ(frame.size(), whole.size());
        EXPECT_EQ(frame == whole, c.wholeNumbers);
    }
}

// The exponent forms name the same number as the C library's, without '+' and leading
// zeros in the exponent.
TEST(LabelFit, ExponentFormsAreCompact) {
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {{1e308, 1, "1.0e308"},    {-1e308, 0, "-1e308"},   {2.5e-7, 1, "2.5e-7"},
                 {1e12, 1, "1.0e12"},      {123456789, 1, "1.2e8"}, {0, 1, "0.0e0"},
                 {-4.4e-100, 0, "-4e-100"}};
    for (const auto& c : cases) EXPECT_EQ(FormatExponent(c.value, c.decimals), c.text) << c.value;
    EXPECT_EQ(FormatWholeNumber(-0.4), "0");
    EXPECT_EQ(FormatWholeNumber(-0.5), "0");  // rounds half to even, as "%.0f" does
    EXPECT_EQ(FormatWholeNumber(-1.5), "-2");
}

// The cached layer draws the fitted labels exactly as the full drawing does.
TEST(LabelFit, LayeredFramesFitTheirLabelsAsTheFullDrawingDoes) {
    for (const LabelCase& c : kLabelCases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << ", " << c.value);
        const HookGaugeData data = DataOf(c);
        HookGaugeLayer layer;
        BitmapSlot slot;
        ASSERT_TRUE(layer.DrawFrame(slot, data, QSize(c.width, c.height), 1.0, nullptr));
        EXPECT_TRUE(slot.image()->Image() == RenderGaugeFrame(data, c.width, c.height));
    }
}

// The range's ends with the gauge's decimals, and both ends in one form.
TEST(LabelFit, RangeLabelsTakeTheGaugesDecimalsAndOneFormForBothEnds) {
    const struct {
        double minValue, maxValue;
        int decimals;
        const char* top;     // nullptr: only the form is checked
        const char* bottom;
    } cases[] = {
        {0, 100, 0, "100", "0"},  // the demo's range, as it always was
        {0, 0.5, 2, "0.50", "0.00"},
        {0, 1.5, 1, "1.5", "0.0"},
        {0, 1.5, 0, "2", "0"},  // whole numbers, as the value label prints them
        {-20, 40, 1, "40.0", "-20.0"},
        {-0.004, 1, 2, "1.00", "0.00"},
        {-1e9, 1e9, 0, nullptr, nullptr},
        {-1e12, 1e12, 3, "1.0e12", "-1.0e12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minValue << ".." << c.maxValue << ", decimals "
                                        << c.decimals);
        HookGaugeData data;
        data.minValue = c.minValue;
        data.maxValue = c.maxValue;
        data.value = c.minValue;
        data.decimals = c.decimals;
        BitmapSlot slot;
        ASSERT_TRUE(CreateSurface(slot, 200, 300));
        auto graphics = OpenSurfaceGraphics(slot);
        const HookGaugeGeometry g =
            ComputeHookGaugeGeometry(200, 300, data.minValue, data.maxValue, data.value);
        GaugeTextTools tools(*graphics, g, data.textColor, data.fontFace);
        const auto [top, bottom] = RangeLabelTexts(g, data, *tools.font);
        if (c.top) {
            EXPECT_EQ(top, QString::fromLatin1(c.top));
            EXPECT_EQ(bottom, QString::fromLatin1(c.bottom));
        }
        EXPECT_EQ(top.contains(QLatin1Char('e')), bottom.contains(QLatin1Char('e')))
            << top.toStdString() << " over " << bottom.toStdString();
        for (const auto& [text, anchor] :
             {std::pair{top, g.maxLabelAnchor}, std::pair{bottom, g.minLabelAnchor}}) {
            const QRectF box = LabelBox(text, *tools.font, anchor, StringAlignment::Near,
                                        StringAlignment::Far);
            EXPECT_LE(box.right(), 200) << text.toStdString();
        }
    }
}

}  // namespace

// A caption or value label wider than the surface even in its shortest form is cut at its
// end with an ellipsis and lies inside the surface; one that fits keeps its text.
TEST(LabelFit, LabelsWiderThanTheSurfaceAreElidedAtTheirEnd) {
    struct Row {
        const char* caption;
        const char* unit;
        ReadingState state;
        bool elided;
    } const rows[] = {
        {"高度", "m", ReadingState::Live, false},
        {"Main hoist, north crane, hook block two", "m", ReadingState::Live, true},
        {"Hook", "metres above the quay wall at high tide", ReadingState::Live, true},
        {"Hook", "m", ReadingState::Lost, false},
    };
    constexpr int kWidth = 200, kHeight = 300;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.caption + std::string(" / ") + row.unit);
        HookGaugeData data;
        data.value = 37;
        data.caption = QString::fromUtf8(row.caption);
        data.unit = QString::fromUtf8(row.unit);
        data.state = row.state;
        BitmapSlot slot;
        ASSERT_TRUE(CreateSurface(slot, kWidth, kHeight));
        auto graphics = OpenSurfaceGraphics(slot);
        const HookGaugeGeometry g = ComputeHookGaugeGeometry(float(kWidth), float(kHeight),
                                                             data.minValue, data.maxValue, 37);
        GaugeTextTools tools(*graphics, g, data.textColor, data.fontFace);

        const FittedLabel caption = FitCaption(g, data.caption, *tools.font);
        const QRectF captionBox = LabelBox(caption.text, *tools.font, caption.anchor,
                                           StringAlignment::Center, StringAlignment::Far);
        EXPECT_GE(captionBox.left(), 0);
        EXPECT_LE(captionBox.right(), kWidth);
        const FittedLabel value = FitValueLabel(g, data, *tools.font);
        const QRectF valueBox = LabelBox(value.text, *tools.font, value.anchor,
                                         StringAlignment::Center, StringAlignment::Near);
        EXPECT_GE(valueBox.left(), 0);
        EXPECT_LE(valueBox.right(), kWidth);
        EXPECT_TRUE(value.text.startsWith(QStringLiteral("37 "))) << value.text.toStdString();

        const bool captionCut = caption.text != data.caption;
        const bool valueCut = !value.text.contains(data.unit);
        EXPECT_EQ(captionCut || valueCut, row.elided);
        for (const auto& [cut, text] : {std::pair{captionCut, caption.text},
                                        std::pair{valueCut, value.text}}) {
            if (cut) {
                EXPECT_TRUE(text.endsWith(QChar(0x2026))) << text.toStdString();
            }
        }
    }
}
