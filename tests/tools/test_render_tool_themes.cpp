// The day and night colours of a station as the render tool draws them: every state, zone
// and alarm cue of the gauge stays apart from every other when the colour is gone (a
// monochrome panel, a colour-blind operator, direct sun), in both themes; night has no
// bright area.
#include <QImage>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

#include "render_tool_runner.h"

namespace {

QImage Grey(const QByteArray& png) {
    QImage image;
    image.loadFromData(png, "PNG");
    return image.convertToFormat(QImage::Format_Grayscale8);
}

// Pixels whose grey differs by at least a quarter of the scale's eighth: a step the eye tells
// apart, not a rounding.
int ClearlyDifferent(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar* ra = a.constScanLine(y);
        const uchar* rb = b.constScanLine(y);
        for (int x = 0; x < a.width(); ++x) count += std::abs(int(ra[x]) - int(rb[x])) >= 32;
    }
    return count;
}

TEST(RenderToolThemes, EveryCueStaysApartInGreyscaleByDayAndByNight) {
    const std::map<std::string, QStringList> cues = {
        {"live", {"--value", "50"}},
        {"waiting", {"--value", "50", "--state", "waiting"}},
        {"stale", {"--value", "50", "--state", "stale", "--age", "5"}},
        {"lost", {"--value", "50", "--state", "lost", "--reason", "连接被拒"}},
        {"warning", {"--value", "92", "--upper-warning", "90", "--upper-limit", "95"}},
        {"limit", {"--value", "97", "--upper-warning", "90", "--upper-limit", "95"}},
        {"limits, normal", {"--value", "50", "--upper-warning", "90", "--upper-limit", "95"}},
    };
    for (const char* theme : {"day", "night"}) {
        std::map<std::string, QImage> frames;
        for (const auto& [name, args] : cues) {
            const ToolRun run = RunRenderTool(QStringList{"gauge"} + args +
                                              QStringList{"--theme", theme, "--size", "146x194",
                                                          "-o", "-"});
            ASSERT_EQ(run.exitCode, 0) << theme << " " << name << ": " << run.err.toStdString();
            frames[name] = Grey(run.out);
            ASSERT_FALSE(frames[name].isNull());
        }
        for (auto a = frames.begin(); a != frames.end(); ++a)
            for (auto b = std::next(a); b != frames.end(); ++b)
                EXPECT_GE(ClearlyDifferent(a->second, b->second), 20)
                    << theme << ": " << a->first << " and " << b->first << " look alike in grey";
        if (std::string(theme) == "night") {
            // No large bright area: the background dark, at most a small part of the frame
            // (the bar's highlight, the figures) bright.
            const QImage& live = frames["live"];
            EXPECT_LT(qGray(live.pixel(2, 2)), 40);
            int bright = 0;
            for (int y = 0; y < live.height(); ++y)
                for (int x = 0; x < live.width(); ++x) bright += qGray(live.pixel(x, y)) > 200;
            EXPECT_LT(bright, live.width() * live.height() / 10) << "bright pixels at night";
        }
    }
}

}  // namespace
