// Frames drawn from the cached layer: pixel for pixel the full drawing, and the repaint
// area that a new value needs.
#include <gtest/gtest.h>

#include <QRegion>
#include <functional>
#include <iterator>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "gauge/drawing/draw_hook_gauge.h"
#include "gauge/model/easing.h"
#include "gauge/model/frame_inputs.h"
#include "gauge/drawing/hook_gauge_layer.h"
#include "tests/gauge/gauge_frames.h"
#include "tests/support/special_values.h"

namespace {


HookGaugeData LayerGaugeAt(double value) {
    HookGaugeData data;
    data.value = value;
    return data;
}

QImage Layered(HookGaugeLayer& layer, const HookGaugeData& data, QSize size, double ratio,
               HookGaugeValueBoxes* boxes = nullptr) {
    BitmapSlot slot;
    if (!layer.DrawFrame(slot, data, size, ratio, boxes)) return {};
    return slot.image()->Image().copy();
}

int DifferingPixels(const QImage& a, const QImage& b, const QRegion& except = QRegion()) {
    if (a.size() != b.size()) return -1;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && !except.contains(QPoint(x, y))) ++differing;
    return differing;
}

// The device pixels that a repaint of `area` (widget coordinates) reaches at `ratio`: each
// edge of each rectangle rounded to the nearest device pixel, as the window system's scaling
// does.
QRegion RepaintedPixels(const QRegion& area, double ratio) {
    QRegion pixels;
    for (const QRect& rect : area) {
        const int left = int(std::lround(rect.left() * ratio));
        const int top = int(std::lround(rect.top() * ratio));
        pixels += QRect(left, top, int(std::lround(rect.width() * ratio)),
                        int(std::lround(rect.height() * ratio)));
    }
    return pixels;
}

long long PixelCount(const QRegion& region) {
    long long count = 0;
    for (const QRect& rect : region) count += (long long)rect.width() * rect.height();
    return count;
}

const double kRatios[] = {1, 1.25, 1.5, 2};
const QSize kSizes[] = {{228, 352}, {200, 300}, {266, 329}, {40, 15}, {60, 17}, {90, 45}};

TEST(HookGaugeLayer, FramesAreThoseOfTheFullDrawingPixelForPixel) {
    // Below, at and inside the range, above it, not a number, and values whose label takes
    // its compact form or loses a sign; the same layer serves every value at one size and
    // ratio, as it does for a gauge. On the small sizes the ropes can meet the labels' ink,
    // and the patch is drawn again in the full order.
    const double values[] = {-20, 0, 37, 64.5, 100, 150, kNaN, 1e308, -0.4};
    for (const double ratio : kRatios) {
        for (const QSize size : kSizes) {
            HookGaugeLayer layer;
            for (const double value : values) {
                SCOPED_TRACE(testing::Message() << "ratio " << ratio << ", " << size.width() << "x"
                                                << size.height() << ", value " << value);
                const HookGaugeData data = LayerGaugeAt(value);
                const QImage full = RenderGaugeFrameAt(data, size, ratio);
                const QImage layered = Layered(layer, data, size, ratio);
                ASSERT_FALSE(full.isNull());
                ASSERT_EQ(layered.size(), full.size());
                EXPECT_EQ(DifferingPixels(layered, full), 0);
            }
            EXPECT_EQ(layer.LayersMade(), 1);
        }
    }
}

TEST(HookGaugeLayer, HooksAndLabelsPutBackFromEarlierFramesAreThoseOfTheFullDrawing) {
    // Frames that come back to hook positions and label texts seen before: the demo's
    // eased way between its targets twice over, a label that stays while the hook moves
    // under it ("37 m" at 36.6 and 37.4), a hook that stays while the label changes (past
    // the end of the range), and a zone that redraws the same position in another look.
    struct Frame {
        double value;
        ReadingZone zone;
    };
    std::vector<Frame> frames;
    std::size_t oneRound = 0;
    for (int round = 0; round < 2; ++round) {
        double value = 0;
        for (const double target : {50.0, 20.0, 0.0, 60.0, 100.0, 90.0, 0.0}) {
            while (value != target) {
                value = EaseStep(value, target);
                frames.push_back({value, ReadingZone::Normal});
            }
        }
        if (round == 0) oneRound = frames.size();
    }
    for (const double value : {36.6, 37.4, 36.6, 150.0, 250.0, 150.0})
        frames.push_back({value, ReadingZone::Normal});
    for (const ReadingZone zone : {ReadingZone::Warning, ReadingZone::Limit, ReadingZone::Normal,
                                   ReadingZone::Warning})
        frames.push_back({37.4, zone});

    for (const double ratio : kRatios) {
        for (const QSize size : kSizes) {
            HookGaugeLayer layer;
            int compared = 0;
            for (const Frame& frame : frames) {
                HookGaugeData data = LayerGaugeAt(frame.value);
                data.zone = frame.zone;
                SCOPED_TRACE(testing::Message() << "ratio " << ratio << ", " << size.width() << "x"
                                                << size.height() << ", frame " << compared
                                                << ", value " << frame.value);
                const QImage layered = Layered(layer, data, size, ratio);
                ASSERT_EQ(DifferingPixels(layered, RenderGaugeFrameAt(data, size, ratio)), 0);
                ++compared;
            }
            EXPECT_EQ(layer.LayersMade(), 1);
            // On the gauge's ordinary sizes the labels stay clear of the hook: every frame of
            // the second round comes back, hook and label, from the first. The small sizes
            // may draw every frame.
            if (size.height() >= 300) {
                EXPECT_GT(layer.PatchesPutBack(), int(2 * oneRound));
            }
        }
    }
}

TEST(HookGaugeLayer, FramesDrawnOverTheFrameBeforeLastAreThoseOfTheFullDrawing) {
    // As a moving gauge draws: two surfaces in turn, each next frame drawn over the one
    // before last. The demo's eased way, a value leaving the range and its label changing
    // form, zone changes (the hook's look and the label's words), and then other colours,
    // which make a new layer: a frame of the old one is not drawn over but replaced.
    struct Frame {
        double value;
        ReadingZone zone;
        bool dark;
    };
    std::vector<Frame> frames;
    double value = 0;
    for (const double target : {50.0, 20.0, 0.0, 60.0, 100.0, 90.0}) {
        while (value != target) {
            value = EaseStep(value, target);
            frames.push_back({value, ReadingZone::Normal, false});
        }
    }
    for (const double v : {120.0, 250.0, -5.0, 37.0, 38.0})
        frames.push_back({v, ReadingZone::Normal, false});
    for (const ReadingZone zone : {ReadingZone::Warning, ReadingZone::Limit, ReadingZone::Normal})
        frames.push_back({37.4, zone, false});
    for (const double v : {36.0, 35.0, 34.0}) frames.push_back({v, ReadingZone::Normal, true});

    for (const double ratio : kRatios) {
        for (const QSize size : kSizes) {
            HookGaugeLayer layer;
            BitmapSlot surfaces[2];
            std::optional<HookGaugeLayer::DrawnFrame> held[2];
            for (std::size_t i = 0; i < frames.size(); ++i) {
                HookGaugeData data = LayerGaugeAt(frames[i].value);
                data.zone = frames[i].zone;
                if (frames[i].dark) {
                    data.backgroundColor = 0xFF202020;
                    data.textColor = 0xFFF0F0F0;
                }
                SCOPED_TRACE(testing::Message() << "ratio " << ratio << ", " << size.width() << "x"
                                                << size.height() << ", frame " << i << ", value "
                                                << frames[i].value);
                BitmapSlot& slot = surfaces[i % 2];
                std::optional<HookGaugeLayer::DrawnFrame>& over = held[i % 2];
                HookGaugeLayer::DrawnFrame drawn;
                HookGaugeValueBoxes boxes;
                ASSERT_TRUE(layer.DrawFrame(slot, data, size, ratio, &boxes,
                                            over ? &*over : nullptr, &drawn));
                over = drawn;
                ASSERT_EQ(DifferingPixels(slot.image()->Image(),
                                          RenderGaugeFrameAt(data, size, ratio)),
                          0);
            }
            EXPECT_EQ(layer.LayersMade(), 2);
            // All but the first two frames on each layer are drawn over an earlier one.
            EXPECT_EQ(layer.FramesDrawnOver(), int(frames.size()) - 4);
        }
    }
}

TEST(HookGaugeLayer, AChangeOfColoursSizeOrRatioForgetsWhatEarlierFramesDrew) {
    // The hook and the label stand where earlier frames drew them, but the pixels they left
    // there belong to another picture.
    struct Look {
        QSize size;
        double ratio;
        platform::ARGB background;
        platform::ARGB text;
    };
    const Look looks[] = {{{228, 352}, 1, 0xFFF0F0F0, 0xFF000000},
                          {{228, 352}, 1, 0xFF336699, 0xFF000000},
                          {{228, 352}, 1, 0xFF336699, 0xFFFFFF00},
                          {{228, 353}, 1, 0xFF336699, 0xFFFFFF00},
                          {{228, 353}, 1.25, 0xFF336699, 0xFFFFFF00},
                          {{228, 352}, 1, 0xFFF0F0F0, 0xFF000000}};
    HookGaugeLayer layer;
    for (const Look& look : looks) {
        for (const double value : {37.0, 64.5, 37.0}) {
            HookGaugeData data = LayerGaugeAt(value);
            data.backgroundColor = look.background;
            data.textColor = look.text;
            SCOPED_TRACE(testing::Message() << look.size.height() << " high, ratio " << look.ratio
                                            << ", background " << look.background << ", text "
                                            << look.text << ", value " << value);
            const QImage layered = Layered(layer, data, look.size, look.ratio);
            EXPECT_EQ(DifferingPixels(layered, RenderGaugeFrameAt(data, look.size, look.ratio)),
                      0);
        }
    }
    // Each look's third frame came back whole from its first.
    EXPECT_EQ(layer.PatchesPutBack(), 2 * int(std::size(looks)));
}

// Readings in every state and zone, with all four thresholds set.
std::vector<HookGaugeData> Readings() {
    std::vector<HookGaugeData> readings;
    for (const ReadingState state : {ReadingState::Waiting, ReadingState::Live,
                                     ReadingState::Stale, ReadingState::Lost}) {
        for (const auto& [value, zone] : {std::pair{50.0, ReadingZone::Normal},
                                          {85.0, ReadingZone::Warning},
                                          {-3.0, ReadingZone::Limit}}) {
            HookGaugeData data = LayerGaugeAt(value);
            data.limits = {0, 10, 80, 90};
            data.state = state;
            data.zone = zone;
            data.staleSeconds = 17;
            readings.push_back(data);
        }
    }
    return readings;
}

TEST(HookGaugeLayer, FramesOfEveryStateAndZoneAreThoseOfTheFullDrawing) {
    for (const double ratio : kRatios) {
        for (const QSize size : kSizes) {
            HookGaugeLayer layer;
            for (const HookGaugeData& data : Readings()) {
                SCOPED_TRACE(testing::Message() << "ratio " << ratio << ", " << size.width() << "x"
                                                << size.height() << ", state " << int(data.state)
                                                << ", zone " << int(data.zone));
                const QImage full = RenderGaugeFrameAt(data, size, ratio);
                const QImage layered = Layered(layer, data, size, ratio);
                ASSERT_EQ(layered.size(), full.size());
                EXPECT_EQ(DifferingPixels(layered, full), 0);
            }
            // One layer per state: the zone and the age are drawn with the value.
            EXPECT_EQ(layer.LayersMade(), 4);
        }
    }
}

TEST(HookGaugeLayer, AnyOtherInputThanTheValueMakesANewLayer) {
    HookGaugeLayer layer;
    HookGaugeData data = LayerGaugeAt(37);
    QSize size(200, 300);
    double ratio = 1;
    const std::function<void()> changes[] = {
        [&] { size = QSize(201, 300); },
        [&] { ratio = 1.25; },
        [&] { data.minValue = -50; },
        [&] { data.maxValue = 120; },
        [&] { data.unit = QStringLiteral("ft"); },
        [&] { data.caption = QStringLiteral("Hook"); },
        [&] { data.backgroundColor = 0xFF336699; },
        [&] { data.textColor = 0xFF990000; },
        [&] { data.limits.upperLimit = 90; },
        [&] { data.state = ReadingState::Lost; },
    };
    Layered(layer, data, size, ratio);
    int made = layer.LayersMade();
    for (const auto& change : changes) {
        change();
        SCOPED_TRACE(made);
        const QImage layered = Layered(layer, data, size, ratio);
        EXPECT_EQ(layer.LayersMade(), made + 1);
        EXPECT_EQ(DifferingPixels(layered, RenderGaugeFrameAt(data, size, ratio)), 0);
        made = layer.LayersMade();
        data.value += 7;  // the value alone keeps the layer
        Layered(layer, data, size, ratio);
        EXPECT_EQ(layer.LayersMade(), made);
    }
}

TEST(HookGaugeLayer, TheRepaintAreaCoversEveryPixelThatDiffersFromThePreviousFrame) {
    struct Step {
        double from, to;
    };
    // Small and long moves, labels that grow and shrink by a digit, a hook that stays at
    // its end while the label changes, a label that stays while the hook moves.
    const Step steps[] = {{37, 40}, {0, 100}, {100, 0}, {9, 10}, {100, 97}, {150, 100},
                          {-20, 0}, {0, kNaN}, {99.4, 99.6}, {-1000, 12345}};
    for (const double ratio : {1.0, 1.25, 1.75, 2.0}) {
        for (const QSize size : {QSize(228, 352), QSize(266, 329), QSize(40, 15)}) {
            HookGaugeLayer layer;
            for (const Step step : steps) {
                SCOPED_TRACE(testing::Message() << "ratio " << ratio << ", " << size.width() << "x"
                                                << size.height() << ", " << step.from << " -> "
                                                << step.to);
                HookGaugeValueBoxes before, after;
                const QImage a = Layered(layer, LayerGaugeAt(step.from), size, ratio, &before);
                const QImage b = Layered(layer, LayerGaugeAt(step.to), size, ratio, &after);
                const QRegion area = RepaintRegion(before, after, QRect(QPoint(0, 0), size));
                EXPECT_LT(PixelCount(area), size.width() * size.height());
                EXPECT_EQ(DifferingPixels(a, b, RepaintedPixels(area, ratio)), 0);
                // Neither the ropes above both blocks nor the rows between the hooks and a
                // label below them are repainted.
                if (!before.hook.isEmpty() && !after.hook.isEmpty()) {
                    const QRectF hooks = before.hook | after.hook;
                    const QRectF labels = before.valueLabel | after.valueLabel;
                    const auto rows = [&](double top, double bottom) {
                        return QRect(0, int(std::ceil(top)), size.width(),
                                     int(std::floor(bottom)) - int(std::ceil(top)));
                    };
                    if (labels.isEmpty() || labels.top() >= hooks.top()) {
                        EXPECT_FALSE(area.intersects(rows(0, hooks.top() - 2)));
                    }
                    if (!labels.isEmpty() && labels.top() > hooks.bottom()) {
                        EXPECT_FALSE(area.intersects(rows(hooks.bottom() + 2, labels.top() - 2)));
                    }
                }
            }
        }
    }
}

TEST(HookGaugeLayer, TheRepaintAreaCoversAChangeOfZoneAgeOrValuePresence) {
    // The zone widens the hook and adds a word, the age lengthens the label, a value that
    // arrives brings the hook: all drawn with the value, all within the repaint area.
    struct Change {
        ReadingState state;
        std::function<void(HookGaugeData&)> apply;
    };
    const Change changes[] = {
        {ReadingState::Live, [](HookGaugeData& d) { d.zone = ReadingZone::Limit; }},
        {ReadingState::Live, [](HookGaugeData& d) { d.zone = ReadingZone::Warning; }},
        {ReadingState::Live, [](HookGaugeData& d) { d.hasValue = false; }},
        {ReadingState::Stale, [](HookGaugeData& d) { d.zone = ReadingZone::Warning; }},
        {ReadingState::Stale, [](HookGaugeData& d) { d.staleSeconds = 9; }},
        {ReadingState::Stale, [](HookGaugeData& d) { d.staleSeconds = 10; }},
        {ReadingState::Lost, [](HookGaugeData& d) { d.hasValue = false; }},
    };
    for (const Change& change : changes) {
        const ReadingState state = change.state;
        for (const double ratio : {1.0, 1.5}) {
            const QSize size(228, 352);
            HookGaugeLayer layer;
            HookGaugeData before = LayerGaugeAt(95);
            before.state = state;
            before.limits.upperLimit = 90;
            HookGaugeData after = before;
            change.apply(after);
            SCOPED_TRACE(testing::Message() << "state " << int(state) << ", ratio " << ratio);
            HookGaugeValueBoxes a, b;
            const QImage first = Layered(layer, before, size, ratio, &a);
            const QImage second = Layered(layer, after, size, ratio, &b);
            ASSERT_TRUE(GaugeFrameInputs::Of(before, size, ratio)
                            .SameExceptValue(GaugeFrameInputs::Of(after, size, ratio)));
            const QRegion area = RepaintRegion(a, b, QRect(QPoint(0, 0), size));
            EXPECT_GT(DifferingPixels(first, second), 0);
            EXPECT_EQ(DifferingPixels(first, second, RepaintedPixels(area, ratio)), 0);
        }
    }
}

TEST(GaugeFrameInputs, EveryFieldTheDrawingReadsMakesAnotherPicture) {
    const HookGaugeData model;
    const GaugeFrameInputs shown = GaugeFrameInputs::Of(model, QSize(200, 300), 1);
    EXPECT_TRUE(shown == GaugeFrameInputs::Of(model, QSize(200, 300), 1));

    auto with = [&](auto change) {
        GaugeFrameInputs next = shown;
        change(next);
        return next;
    };
    EXPECT_FALSE(shown == with([](auto& i) { i.value = 1; }));
    EXPECT_TRUE(shown.SameExceptValue(with([](auto& i) { i.value = 1; })));
    // 0 and -0 print differently; a NaN value is the same picture as itself.
    EXPECT_FALSE(shown == with([](auto& i) { i.value = -0.0; }));
    EXPECT_TRUE(with([](auto& i) { i.value = kNaN; }) == with([](auto& i) { i.value = kNaN; }));

    const std::function<void(GaugeFrameInputs&)> others[] = {
        [](auto& i) { i.size = QSize(200, 301); },  [](auto& i) { i.ratio = 1.5; },
        [](auto& i) { i.minValue = 1; },            [](auto& i) { i.maxValue = 99; },
        [](auto& i) { i.unit = QStringLiteral("ft"); },
        [](auto& i) { i.caption = QString(); },      [](auto& i) { i.backgroundColor ^= 1; },
        [](auto& i) { i.textColor ^= 1; },
        [](auto& i) { i.state = ReadingState::Lost; },
        [](auto& i) { i.limits.lowerWarning = 5; },
        [](auto& i) { i.limits.upperLimit = -0.0; },
    };
    for (const auto& change : others) {
        const GaugeFrameInputs next = with(change);
        EXPECT_FALSE(shown == next);
        EXPECT_FALSE(shown.SameExceptValue(next));
    }
    EXPECT_FALSE(with([](auto& i) { i.limits.upperLimit = 0.0; }) ==
                 with([](auto& i) { i.limits.upperLimit = -0.0; }));
    // Drawn with the value: another picture, but only where the value's elements are.
    const std::function<void(GaugeFrameInputs&)> valueParts[] = {
        [](auto& i) { i.zone = ReadingZone::Warning; },
        [](auto& i) { i.staleSeconds = 4; },
        [](auto& i) { i.hasValue = false; },
    };
    for (const auto& change : valueParts) {
        const GaugeFrameInputs next = with(change);
        EXPECT_FALSE(shown == next);
        EXPECT_TRUE(shown.SameExceptValue(next));
    }
}

}  // namespace
