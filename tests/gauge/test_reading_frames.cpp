// The reading's state and zone on the frame: every one tells itself apart from the others
// in greyscale, and the marks of the thresholds stand where the hook's top meets them.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <vector>

#include "gauge/drawing/hook_gauge_geometry.h"
#include "gauge/drawing/hook_gauge_parts.h"
#include "tests/gauge/gauge_frames.h"

namespace {

struct Look {
    const char* name;
    ReadingState state;
    ReadingZone zone;
};

HookGaugeData Reading(const Look& look, double value) {
    HookGaugeData data;
    data.value = value;
    data.state = look.state;
    data.zone = look.zone;
    data.staleSeconds = 12;
    if (look.zone != ReadingZone::Normal) data.limits = {5, 15, 80, 90};
    return data;
}

QImage InGrey(const QImage& image) { return image.convertToFormat(QImage::Format_Grayscale8); }

// Pixels whose greys differ by more than a faint anti-aliasing step.
int ClearlyDifferingGreys(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 24) ++count;
    return count;
}

TEST(ReadingFrames, EveryStateAndZoneIsDistinctFromEveryOtherInGreyscale) {
    // The zone's value sits in that zone: 50 normal, 85 warning, 95 limit. Stale and lost
    // keep the live reading's value, so only their own cues can tell them apart.
    const std::vector<std::pair<Look, double>> looks = {
        {{"live", ReadingState::Live, ReadingZone::Normal}, 50},
        {{"waiting", ReadingState::Waiting, ReadingZone::Normal}, 50},
        {{"stale", ReadingState::Stale, ReadingZone::Normal}, 50},
        {{"lost", ReadingState::Lost, ReadingZone::Normal}, 50},
        {{"warning", ReadingState::Live, ReadingZone::Warning}, 85},
        {{"limit", ReadingState::Live, ReadingZone::Limit}, 95},
    };
    // The warning and limit frames differ from a normal one at their own value, not only
    // by the hook's place: compare each with the live normal frame at the same value too.
    for (const QSize size : {QSize(228, 352), QSize(120, 180)}) {
        std::vector<QImage> greys;
        for (const auto& [look, value] : looks)
            greys.push_back(InGrey(RenderGaugeFrame(Reading(look, value), size.width(), size.height())));
        for (std::size_t i = 0; i < looks.size(); ++i) {
            for (std::size_t j = i + 1; j < looks.size(); ++j) {
                SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << ": "
                                                << looks[i].first.name << " against "
                                                << looks[j].first.name);
                EXPECT_GT(ClearlyDifferingGreys(greys[i], greys[j]), 20);
            }
        }
        for (std::size_t i = 4; i < looks.size(); ++i) {
            HookGaugeData normal = Reading(looks[0].first, looks[i].second);
            normal.limits = {5, 15, 80, 90};
            SCOPED_TRACE(looks[i].first.name);
            EXPECT_GT(ClearlyDifferingGreys(greys[i], InGrey(RenderGaugeFrame(normal, size.width(),
                                                                            size.height()))),
                      20);
        }
    }
}

TEST(ReadingFrames, TheValueLabelSaysTheZoneAndTheStateInWords) {
    struct Case {
        ReadingState state;
        ReadingZone zone;
        bool hasValue;
        const char16_t* label;
    };
    const Case cases[] = {
        {ReadingState::Live, ReadingZone::Normal, true, u"37 m"},
        {ReadingState::Live, ReadingZone::Warning, true, u"警告 37 m"},
        {ReadingState::Live, ReadingZone::Limit, true, u"超限 37 m"},
        {ReadingState::Stale, ReadingZone::Normal, true, u"37 m 过时 12 秒"},
        {ReadingState::Stale, ReadingZone::Limit, true, u"超限 37 m 过时 12 秒"},
        {ReadingState::Lost, ReadingZone::Warning, true, u"警告 37 m 信号丢失"},
        {ReadingState::Lost, ReadingZone::Normal, false, u"信号丢失"},
        {ReadingState::Waiting, ReadingZone::Normal, false, u"等待数据"},
        {ReadingState::Waiting, ReadingZone::Limit, true, u"等待数据"},
    };
    for (const Case& c : cases) {
        HookGaugeData data;
        data.value = 37;
        data.state = c.state;
        data.zone = c.zone;
        data.hasValue = c.hasValue;
        data.staleSeconds = 12;
        const ValueLabelWords words = ValueLabelWordsOf(data);
        EXPECT_EQ(ShowsValue(data) ? words.before + "37" + words.after : ValueText(data),
                  QString::fromUtf16(c.label));
    }
}

// The device rows that the first run of differing pixels in column `x` covers, from the top.
std::vector<int> FirstDifferingRun(const QImage& a, const QImage& b, int x) {
    std::vector<int> rows;
    for (int y = 0; y < a.height(); ++y) {
        const bool differs = a.pixel(x, y) != b.pixel(x, y);
        if (differs) rows.push_back(y);
        else if (!rows.empty()) break;
    }
    return rows;
}

TEST(ReadingFrames, AThresholdMarkAndTheHookTopMeetOnTheSameRowsWhenTheValueEqualsIt) {
    // Inside the range, at its ends and beyond them (marked at the bar's end, like the hook).
    const double thresholds[] = {37, 62.5, 0, 100, 150, -20};
    for (const double ratio : {1.0, 1.25, 1.5, 2.0}) {
        for (const QSize size : {QSize(228, 352), QSize(200, 300), QSize(266, 329), QSize(120, 180)}) {
            const HookGaugeGeometry g = ComputeHookGaugeGeometry(
                float(size.width()), float(size.height()), 0, 100, 0);
            // Left of the bar the mark is alone; between the hook's left and middle ropes
            // the block's cross-bar is (on surfaces high enough to keep the ropes' edges
            // out of that column).
            const int markColumn = int(std::floor((g.barLeft - 2 * g.b) * ratio));
            const int hookColumn = int(std::floor((g.hookLeft + 1.5 * g.b) * ratio));
            for (const double threshold : thresholds) {
                SCOPED_TRACE(testing::Message() << "ratio " << ratio << ", " << size.width() << "x"
                                                << size.height() << ", threshold " << threshold);
                HookGaugeData nothing;  // no hook, no mark
                nothing.state = ReadingState::Waiting;
                HookGaugeData marked = nothing;
                marked.limits.upperLimit = threshold;
                HookGaugeData hooked;
                hooked.value = threshold;
                const QImage bare = RenderGaugeFrameAt(nothing, size, ratio);
                const std::vector<int> markRows =
                    FirstDifferingRun(RenderGaugeFrameAt(marked, size, ratio), bare, markColumn);
                const std::vector<int> hookRows =
                    FirstDifferingRun(RenderGaugeFrameAt(hooked, size, ratio), bare, hookColumn);
                ASSERT_FALSE(markRows.empty());
                EXPECT_EQ(markRows, hookRows);
            }
        }
    }
}

}  // namespace
