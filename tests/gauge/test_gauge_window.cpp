// The gauge window: its intro countdown, the hand-over of finished frames, painting them
// unscaled at the top-left corner, frames following the client size, and teardown.
#include <gtest/gtest.h>

#include <QPixmap>
#include <QWidget>
#include <memory>

#include "gauge/drawing/intro_frame.h"
#include "tests/gauge/gauge_test_windows.h"

namespace {

// A plain frame engine whose wake-ups the test may run itself and whose animation steps
// (the base one: sleep) are counted.
class IntroEngine : public FrameEngine {
public:
    IntroEngine() { frameInterval = 1; }
    ~IntroEngine() override { Stop(); }
    void Tick() { RenderTick(this); }
    int Updates() const { return updates_.load(); }
    int IntroFrame() const { return introFrame; }  // read only while no worker runs
    RenderWorker& Worker() { return worker; }
    QImage Front() {
        std::lock_guard lock(frontLock);
        return frontSurface.HasImage() ? frontSurface.image()->Image().copy() : QImage();
    }
    QImage Intro(int digit) const {
        BitmapSlot slot;
        const QSize size = ClientSize();
        DrawIntroFrame(slot, windowColor, size.width(), size.height(), digit, SurfaceRatio());
        return slot.image()->Image().copy();
    }

protected:
    bool UpdateFrame() override {
        updates_.fetch_add(1);
        return FrameEngine::UpdateFrame();
    }

private:
    std::atomic<int> updates_{0};  // counted by whoever runs the wake-ups
};

// A gauge window presenting an IntroEngine.
class IntroWindow : public CGaugeWnd {
public:
    IntroWindow() : IntroWindow(std::make_unique<IntroEngine>()) {}
    ~IntroWindow() override { OnDestroy(); }
    void Tick() { engine_.Tick(); }
    int Updates() const { return engine_.Updates(); }
    int IntroFrame() const { return engine_.IntroFrame(); }
    RenderWorker& Worker() { return engine_.Worker(); }
    QImage Front() { return engine_.Front(); }
    QImage Intro(int digit) const { return engine_.Intro(digit); }

private:
    explicit IntroWindow(std::unique_ptr<IntroEngine> engine)
        : CGaugeWnd(std::move(engine)), engine_(static_cast<IntroEngine&>(Engine())) {}
    IntroEngine& engine_;  // owned by the base
};

TEST(GaugeIntro, CountsDownTwentyFramesEachOfThreeTwoOneThenCallsUpdateFrame) {
    IntroWindow window;  // no worker: this thread runs the wake-ups
    window.resize(96, 72);
    window.show();
    ASSERT_TRUE(Eventually([&] { return window.isVisible(); }));
    const QImage three = window.Intro(3), two = window.Intro(2), one = window.Intro(1);
    ASSERT_NE(three, two);
    ASSERT_NE(two, one);

    for (int n = 0; n < CGaugeWnd::kIntroFrames; ++n) {
        SCOPED_TRACE(n);
        window.Tick();
        const QImage& expected = n < 20 ? three : n < 40 ? two : one;
        EXPECT_EQ(window.Front(), expected);
        EXPECT_EQ(window.IntroFrame(), n + 1);
        EXPECT_EQ(window.Updates(), 0);
    }
    // The 60 wake-ups showed 3 pictures: only the first of each digit was handed over.
    EXPECT_EQ(window.HandOverCount(), 3u);
    window.Tick();
    EXPECT_EQ(window.Updates(), 1);
    EXPECT_EQ(window.IntroFrame(), CGaugeWnd::kIntroFrames);
    EXPECT_EQ(window.Front(), one);  // the base step draws nothing
}

TEST(GaugeIntro, APlainWindowKeepsItsLastIntroFrameAndItsWorkerSleeps) {
    QWidget host;
    host.resize(160, 120);
    host.show();
    IntroWindow window;
    ASSERT_TRUE(window.CreateGauge(&host, QRect(4, 4, 100, 80), 12934));
    ASSERT_TRUE(Eventually([&] {
        return window.Updates() == 1 && window.Worker().State() == WorkerState::Sleeping;
    }));
    window.OnDestroy();
    EXPECT_EQ(window.Updates(), 1);
    EXPECT_EQ(window.IntroFrame(), CGaugeWnd::kIntroFrames);
    // 60 intro frames, each followed by its pause, and the base step, which sleeps at once.
    EXPECT_EQ(window.Worker().TicksRun(), unsigned(CGaugeWnd::kIntroFrames + 1));
    EXPECT_EQ(window.Worker().PausesTaken(), unsigned(CGaugeWnd::kIntroFrames));
    EXPECT_EQ(window.Front(), window.Intro(1));
}

TEST(GaugeWindow, CreateGaugeMakesAVisibleChildWithABlankSurfaceAtTheRectangle) {
    QWidget host;
    host.resize(200, 160);
    host.show();
    ControlledWindow window(ControlledWindow::Mode::UntilReleased);
    ASSERT_TRUE(window.CreateGauge(&host, QRect(10, 20, 120, 90), 12934));
    EXPECT_EQ(window.parentWidget(), &host);
    EXPECT_EQ(window.geometry(), QRect(10, 20, 120, 90));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.ControlId(), 12934);
    EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(window.testAttribute(Qt::WA_OpaquePaintEvent));
    // The worker is held in its first frame: the front is still the blank surface.
    ASSERT_TRUE(window.WaitEntered(1));
    const QImage blank = window.Front();
    ASSERT_EQ(blank.size(), QSize(120, 90));
    EXPECT_EQ(blank.pixel(60, 45), 0u);
    EXPECT_EQ(blank.pixel(0, 0), 0u);
}

// Pixels of the widget as the screen would get them from its paint.
QImage Grabbed(QWidget& widget) { return widget.grab().toImage(); }

TEST(GaugeWindow, PaintsTheLastFrameUnscaledAtTheTopLeftAndFollowsAResize) {
    QWidget host;
    host.resize(300, 240);
    host.show();
    ControlledWindow window(ControlledWindow::Mode::Sleep);
    ASSERT_TRUE(window.CreateGauge(&host, QRect(0, 0, 120, 90), 12934));
    ASSERT_TRUE(Eventually([&] { return window.FramesHandedOver() == 1; }));

    QImage shown = Grabbed(window);
    ASSERT_EQ(shown.size(), QSize(120, 90));
    // Left half in the frame's colour, right half black, split at x = 60.
    EXPECT_EQ(shown.pixel(0, 0), FrameColour(1));
    EXPECT_EQ(shown.pixel(59, 89), FrameColour(1));
    EXPECT_EQ(shown.pixel(60, 0), qRgb(0, 0, 0));
    EXPECT_EQ(shown.pixel(119, 89), qRgb(0, 0, 0));

    // A resize wakes the worker: the next frame is made at the new client size.
    window.resize(200, 150);
    ASSERT_TRUE(Eventually([&] { return window.FramesHandedOver() == 2; }));
    EXPECT_EQ(window.FrameSizes(), (std::vector<QSize>{QSize(120, 90), QSize(200, 150)}));
    shown = Grabbed(window);
    ASSERT_EQ(shown.size(), QSize(200, 150));
    EXPECT_EQ(shown.pixel(99, 149), FrameColour(2));
    EXPECT_EQ(shown.pixel(100, 0), qRgb(0, 0, 0));
    EXPECT_EQ(shown.pixel(199, 149), qRgb(0, 0, 0));

    // With no worker left, no frame follows a resize: the last one is painted as it is,
    // at its own size, not stretched.
    window.OnDestroy();
    window.resize(260, 200);
    shown = Grabbed(window);
    ASSERT_EQ(shown.size(), QSize(260, 200));
    EXPECT_EQ(shown.pixel(99, 149), FrameColour(2));
    EXPECT_EQ(shown.pixel(100, 149), qRgb(0, 0, 0));
    EXPECT_EQ(shown.pixel(199, 0), qRgb(0, 0, 0));
    EXPECT_EQ(window.FramesHandedOver(), 2);
}

TEST(GaugeWindow, TeardownStopsTheWorkerBeforeTheWindowGoes) {
    // Destroyed mid-animation, directly and through its parent; queued repaints that were
    // still on their way must not reach the destroyed widget.
    for (const bool throughParent : {false, true}) {
        SCOPED_TRACE(throughParent ? "parent deleted" : "window deleted");
        auto host = std::make_unique<QWidget>();
        host->resize(200, 160);
        host->show();
        auto* window = new ControlledWindow(ControlledWindow::Mode::KeepAwake);
        ASSERT_TRUE(window->CreateGauge(host.get(), QRect(0, 0, 120, 90), 12934));
        ASSERT_TRUE(Eventually([&] { return window->FramesHandedOver() >= 3; }));
        if (throughParent)
            host.reset();
        else
            delete window;
        // Under the sanitizers, a queued repaint reaching the freed widget would show here.
        QCoreApplication::processEvents();
    }
}

TEST(GaugeWindow, AfterTeardownNoFrameIsMadeAndTheLastOneStays) {
    QWidget host;
    host.resize(200, 160);
    host.show();
    ControlledWindow window(ControlledWindow::Mode::KeepAwake);
    ASSERT_TRUE(window.CreateGauge(&host, QRect(0, 0, 120, 90), 12934));
    ASSERT_TRUE(Eventually([&] { return window.FramesHandedOver() >= 2; }));
    window.OnDestroy();
    const int made = window.FramesHandedOver();
    const QImage last = window.Front();
    window.Worker().Wake();
    QTest::qWait(50);
    EXPECT_EQ(window.FramesHandedOver(), made);
    EXPECT_EQ(window.Front(), last);
    EXPECT_EQ(Grabbed(window).pixel(10, 10), last.pixel(10, 10));
}

}  // namespace
