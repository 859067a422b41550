// The gauge's engine on its own, with no widget anywhere: what a presentation other than the
// gauge window (a Qt Quick item) builds on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QSignalSpy>
#include <cmath>
#include <limits>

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

TEST(GaugeEngine, SaysOncePerSettleThatTheHookRestsAndNeverReportsAValueThatDidNotChange) {
    // Each move starts with the hook at rest on `from`; the engine's frames are stepped one
    // by one and their reports taken in after each, as the owner's thread would.
    struct Move {
        const char* name;
        double minimum, maximum, from, target;
        double retargetAfterTwoFrames;  // NaN: none
        int reached;                    // TargetReached signals of the move
    };
    const double none = std::numeric_limits<double>::quiet_NaN();
    const Move moves[] = {
        {"many frames", 0, 40, 0, 30, none, 1},
        {"one frame", 0, 40, 20, 20.8, none, 1},
        {"two frames in a short range", 0, 6, 0, 4.8, none, 1},
        {"the value it rests on: nothing moves", 0, 40, 20, 20, none, 0},
        {"retargeted mid-move", 0, 40, 0, 30, 10, 1},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.name);
        SteppedEngine engine;
        engine.SetIntroEnabled(false);
        engine.SetSurfaceSize(QSize(120, 200));
        engine.SetRange(move.minimum, move.maximum);
        engine.SetTargetValue(move.from);
        const auto settle = [&] {
            for (int frame = 0; frame < 100; ++frame) {
                engine.Step();
                QCoreApplication::processEvents();
            }
        };
        settle();
        ASSERT_EQ(engine.Displayed(), move.from);

        QSignalSpy reached(&engine, &GaugeEngine::TargetReached);
        QSignalSpy shown(&engine, &GaugeEngine::ValueShown);
        engine.SetTargetValue(move.target);
        if (!std::isnan(move.retargetAfterTwoFrames)) {
            for (int frame = 0; frame < 2; ++frame) {
                engine.Step();
                QCoreApplication::processEvents();
            }
            engine.SetTargetValue(move.retargetAfterTwoFrames);
        }
        settle();
        const double end =
            std::isnan(move.retargetAfterTwoFrames) ? move.target : move.retargetAfterTwoFrames;
        EXPECT_EQ(engine.Displayed(), end);
        ASSERT_EQ(reached.count(), move.reached);
        if (move.reached) {
            EXPECT_EQ(reached.last().first().toDouble(), end);
        }
        // One report per frame on screen, each a value that differs from the one before.
        for (qsizetype i = 1; i < shown.count(); ++i)
            EXPECT_NE(shown[i].first().toDouble(), shown[i - 1].first().toDouble());
        if (move.reached) {
            ASSERT_FALSE(shown.isEmpty());
            EXPECT_EQ(shown.last().first().toDouble(), end);
        } else {
            EXPECT_TRUE(shown.isEmpty());
        }
    }
}

}  // namespace
