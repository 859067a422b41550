// Gauges on screens of fractional device pixel ratios (two virtual screens, at 1.25 and
// 1.75): frames are made at the widget's device-pixel size and reach the screen one pixel
// for one; moving to the other screen draws again at its ratio.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "platform/drawing/bitmap.h"
#include "tests/gauge/gauge_test_windows.h"

namespace {

// The two screens, set before the application reads its environment.
const bool kFractionalScreens = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" LIFTVIEW_FRACTIONAL_SCREENS);
    return true;
}();

QScreen* ScreenOfRatio(double ratio) {
    for (QScreen* screen : QGuiApplication::screens())
        if (qFuzzyCompare(screen->devicePixelRatio(), ratio)) return screen;
    return nullptr;
}

int Differing(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) differing += a.pixel(x, y) != b.pixel(x, y);
    return differing;
}

TEST(GaugeAtFractionalRatios, FramesHaveTheDevicePixelSizeAndArePaintedPixelForPixel) {
    ASSERT_TRUE(kFractionalScreens);
    QScreen* first = ScreenOfRatio(1.25);
    QScreen* second = ScreenOfRatio(1.75);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    QWidget host;
    host.setScreen(first);
    host.resize(300, 360);
    host.show();
    GatedGauge gauge(true);
    gauge.gate.Open();
    gauge.SetTargetValue(37);
    const QSize size(266, 329);  // odd sizes: 332.5 x 411.25 device pixels at 1.25
    ASSERT_TRUE(gauge.CreateGauge(&host, QRect(QPoint(0, 0), size), 12934));

    for (QScreen* screen : {first, second}) {
        const double ratio = screen->devicePixelRatio();
        SCOPED_TRACE(ratio);
        if (screen != first) host.windowHandle()->setScreen(screen);
        ASSERT_TRUE(Eventually([&] { return gauge.devicePixelRatioF() == ratio; }));
        const QSize pixels = platform::DevicePixelSize(size, ratio);
        ASSERT_TRUE(Eventually([&] {
            const std::vector<double> shown = gauge.Shown();
            return !shown.empty() && shown.back() == 37;
        }));
        // The next wake-up draws at the new ratio.
        ASSERT_TRUE(Eventually([&] { return gauge.Front().size() == pixels; }));
        const QImage front = gauge.Front();
        ASSERT_EQ(front.size(), pixels);
        const QImage shown = gauge.grab().toImage();
        ASSERT_EQ(shown.size(), pixels);
        EXPECT_EQ(Differing(shown, front), 0);
    }
}

}  // namespace
