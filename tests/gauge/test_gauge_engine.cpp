// The gauge's engine on its own, with no widget anywhere: what a presentation other than the
// gauge window (a Qt Quick item) builds on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>

#include "gauge/engine/gauge_engine.h"
#include "tests/gauge/gauge_frames.h"
#include "tests/gauge/gauge_test_windows.h"

namespace {

TEST(GaugeEngine, WithoutAnyWidgetDrawsTheFramesOfTheWidgetAndReportsThemOnItsThread) {
    const QSize size(140, 220);
    const double ratio = 2;
    // Widgets of earlier tests in the same process may still wait for their deletion.
    const qsizetype widgetsBefore = QApplication::allWidgets().size();
    GaugeEngine engine;
    QSignalSpy frames(&engine, &FrameEngine::FramesReady);
    QSignalSpy presented(&engine, &FrameEngine::ReadingPresented);
    QSignalSpy started(&engine, &GaugeEngine::Started);
    QSignalSpy rested(&engine, &GaugeEngine::TargetReached);
    engine.SetIntroEnabled(false);
    engine.SetRange(0, 40);
    engine.SetUnit(QStringLiteral("m"));
    engine.SetCaption(QStringLiteral("Hook"));
    engine.SetTargetValue(25);
    ASSERT_TRUE(engine.Start(size, ratio));
    ASSERT_TRUE(Eventually([&] { return rested.count() == 1; }));

    HookGaugeData expected;
    expected.minValue = 0;
    expected.maxValue = 40;
    expected.unit = QStringLiteral("m");
    expected.caption = QStringLiteral("Hook");
    expected.value = 25;
    EXPECT_EQ(engine.FrontImage(), RenderGaugeFrameAt(expected, size, ratio));
    EXPECT_EQ(started.count(), 1);
    EXPECT_EQ(rested.first().first().toDouble(), 25.0);
    EXPECT_GE(frames.count(), 1);
    EXPECT_GE(presented.count(), 1);
    EXPECT_EQ(engine.Reading().text, QStringLiteral("25 m"));
    EXPECT_EQ(QApplication::allWidgets().size(), widgetsBefore);  // the engine made none

    // Assistive technology reads the value as the label prints it, decimals and all.
    engine.SetDecimals(1);
    engine.SetTargetValue(12.34);
    ASSERT_TRUE(Eventually([&] { return rested.count() == 2; }));
    EXPECT_EQ(engine.Reading().value, 12.3);
    EXPECT_EQ(engine.Reading().text, QStringLiteral("12.3 m"));
    expected.value = 12.34;
    expected.decimals = 1;

    // A new size is drawn without anything else changing; after a stop nothing is.
    engine.SetSurfaceSize(QSize(100, 160));
    ASSERT_TRUE(Eventually([&] { return engine.FrontImage().size() == QSize(200, 320); }));
    EXPECT_EQ(engine.FrontImage(), RenderGaugeFrameAt(expected, QSize(100, 160), ratio));
    engine.Stop();
    const std::uint64_t handedOver = engine.HandOverCount();
    engine.SetTargetValue(5);
    QTest::qWait(100);
    EXPECT_EQ(engine.HandOverCount(), handedOver);
}

// An engine whose frames the test steps itself, with no worker.
class SteppedEngine : public GaugeEngine {
public:
    void Step() { RenderTick(this); }
    double Displayed() const { return displayedValue; }
    QImage Front() const {
        QImage image;
        WithFrontFrame([&](const platform::Bitmap* frame) {
            if (frame) image = frame->Image().copy();
        });
        return image;
    }
};

TEST(GaugeEngine, EveryFrameOfAMoveIsTheFullDrawingThoughDrawnOverTheFrameBeforeLast) {
    // Moves one after the other, a resize between them (a new layer, so the kept frame is
    // replaced) and a frame handed out as an image, after which none is drawn over again.
    const double ratio = 1.5;
    SteppedEngine engine;
    engine.SetIntroEnabled(false);
    engine.SetSurfaceRatio(ratio);
    struct Move {
        double target;
        QSize size;
    };
    int frames = 0;
    for (const Move& move : {Move{60, {150, 230}}, Move{10, {150, 230}}, Move{35, {170, 240}}}) {
        engine.SetSurfaceSize(move.size);
        engine.SetTargetValue(move.target);
        do {
            engine.Step();
            HookGaugeData expected;
            expected.value = engine.Displayed();
            SCOPED_TRACE(testing::Message() << "frame " << frames << ", value " << expected.value);
            ASSERT_EQ(engine.Front(), RenderGaugeFrameAt(expected, move.size, ratio));
            ++frames;
        } while (engine.Displayed() != move.target);
    }
    // New copies of the layer: the first frame of each move (nothing is kept at rest), the
    // second of the first move (no frame came before) and the second after the resize (the
    // frame before last was drawn on the old layer). Every other frame is drawn over.
    const int drawnOver = engine.FramesDrawnOver();
    EXPECT_EQ(drawnOver, frames - 5);

    (void)engine.FrontImage();
    engine.SetTargetValue(80);
    do {
        engine.Step();
        HookGaugeData expected;
        expected.value = engine.Displayed();
        ASSERT_EQ(engine.Front(), RenderGaugeFrameAt(expected, QSize(170, 240), ratio));
    } while (engine.Displayed() != 80);
    EXPECT_EQ(engine.FramesDrawnOver(), drawnOver);
}

}  // namespace
