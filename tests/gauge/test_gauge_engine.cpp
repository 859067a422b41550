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

}  // namespace
