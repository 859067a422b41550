// The render worker serving a gauge window whose frame step the tests control: when frames
// come, how a stop ends the thread, and that a slow frame is never freed under the worker.
#include <gtest/gtest.h>

#include <QWidget>
#include <atomic>
#include <string>
#include <thread>

#include "gauge/engine/render_worker.h"
#include "tests/gauge/gauge_test_windows.h"

namespace {

using Mode = ControlledWindow::Mode;

class RenderWorkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.resize(200, 160);
        host.show();
    }
    // Creates the window over the host and counts stop overruns instead of only warning.
    void Create(ControlledWindow& window) {
        window.Worker().onStopOverrun = [this, &window] {
            ++overruns;
            window.Release();
        };
        ASSERT_TRUE(window.CreateGauge(&host, QRect(10, 10, 120, 90), 12934));
    }
    static bool WaitFor(const std::function<bool()>& done) { return Eventually(done); }

    QWidget host;
    int overruns = 0;
};

TEST_F(RenderWorkerTest, TheFirstFrameComesAtOnceWithoutAnyTarget) {
    ControlledWindow window(Mode::Sleep);
    EXPECT_FALSE(window.Worker().HasThread());
    Create(window);
    EXPECT_TRUE(window.Worker().HasThread());
    ASSERT_TRUE(WaitFor([&] { return window.FramesHandedOver() == 1; }));
    const QImage front = window.Front();
    EXPECT_EQ(front.size(), QSize(120, 90));
    EXPECT_EQ(front.pixel(5, 5), FrameColour(1));
}

TEST_F(RenderWorkerTest, AStopDuringThePauseEndsTheThreadWithoutAnotherFrame) {
    // A pause far longer than the bounded stop: a pause that ignored the stop would show
    // as an overrun.
    ControlledWindow window(Mode::KeepAwake, 60'000);
    Create(window);
    ASSERT_TRUE(WaitFor([&] {
        return window.FramesHandedOver() == 1 && window.Worker().State() == WorkerState::Pausing;
    }));
    window.OnDestroy();
    EXPECT_EQ(overruns, 0);
    EXPECT_EQ(window.FramesHandedOver(), 1);
    EXPECT_FALSE(window.Worker().HasThread());
    EXPECT_EQ(window.Worker().State(), WorkerState::Idle);
    // A second stop finds no thread and changes nothing.
    window.OnDestroy();
    EXPECT_EQ(overruns, 0);
    EXPECT_EQ(window.Worker().State(), WorkerState::Idle);
}

TEST_F(RenderWorkerTest, AStopDuringAFrameLetsThatFrameFinishAndBeHandedOver) {
    ControlledWindow window(Mode::UntilStop, 60'000);
    Create(window);
    ASSERT_TRUE(window.WaitEntered(1));
    EXPECT_EQ(window.FramesHandedOver(), 0);
    window.OnDestroy();
    EXPECT_EQ(overruns, 0);
    EXPECT_EQ(window.FramesHandedOver(), 1);
    EXPECT_EQ(window.Front().pixel(5, 5), FrameColour(1));
    EXPECT_FALSE(window.Worker().HasThread());
}

TEST_F(RenderWorkerTest, AStopRequestEndsTheWorkerBeforeAnyFrameEvenWhenAlsoWoken) {
    using std::chrono::milliseconds;
    for (const bool woken : {false, true}) {
        SCOPED_TRACE(woken ? "stop and wake" : "stop only");
        // One render thread, held by a first worker's frame: the second worker's first
        // turn, due at once, stays queued behind it.
        RenderThreads threads(1);
        std::atomic<bool> entered{false}, release{false};
        RenderWorker holder(threads);
        ASSERT_TRUE(holder.Start([&] {
            entered = true;
            while (!release) std::this_thread::sleep_for(milliseconds(1));
            return false;
        }, milliseconds(1)));
        ASSERT_TRUE(WaitFor([&] { return entered.load(); }));

        std::atomic<int> frames{0};
        RenderWorker worker(threads);
        ASSERT_TRUE(worker.Start([&] { return ++frames, true; }, milliseconds(1)));
        if (woken) worker.Wake();
        worker.StopWorker();
        release = true;
        holder.StopWorker();
        EXPECT_EQ(frames, 0);
        EXPECT_EQ(worker.TicksRun(), 0u);
        EXPECT_EQ(worker.PausesTaken(), 0u);
        EXPECT_EQ(worker.State(), WorkerState::Idle);
        // A turn run by hand after the stop renders nothing either.
        EXPECT_FALSE(worker.RunTurn().has_value());
        EXPECT_EQ(frames, 0);
    }
}

TEST_F(RenderWorkerTest, AfterTheBaseFrameStepTheWorkerSleepsAtOnceUntilWoken) {
    ControlledWindow window(Mode::Sleep);
    Create(window);
    auto asleepAfter = [&](unsigned frames) {
        return WaitFor([&] {
            return window.Worker().State() == WorkerState::Sleeping &&
                   window.Worker().TicksRun() == frames;
        });
    };
    // A frame with nothing after it takes no pause: that would be a wake-up for nothing.
    ASSERT_TRUE(asleepAfter(1));
    EXPECT_EQ(window.FramesHandedOver(), 1);
    EXPECT_EQ(window.Worker().PausesTaken(), 0u);
    EXPECT_FALSE(window.Worker().WakePending());

    window.Worker().Wake();
    ASSERT_TRUE(asleepAfter(2));
    EXPECT_EQ(window.FramesHandedOver(), 2);

    window.OnDestroy();
    EXPECT_EQ(window.FramesHandedOver(), 2);
    EXPECT_EQ(window.Worker().TicksRun(), 2u);
}

TEST_F(RenderWorkerTest, WokenWithinTheIntervalAfterASettledFrameTheWorkerFirstPausesForTheRest) {
    // An interval far longer than the test: the next frame cannot come before a stop.
    ControlledWindow window(Mode::Sleep, 60'000);
    Create(window);
    ASSERT_TRUE(WaitFor([&] {
        return window.Worker().State() == WorkerState::Sleeping &&
               window.Worker().TicksRun() == 1;
    }));
    window.Worker().Wake();
    ASSERT_TRUE(WaitFor([&] { return window.Worker().State() == WorkerState::Pausing; }));
    EXPECT_EQ(window.Worker().PausesTaken(), 1u);
    EXPECT_EQ(window.FramesHandedOver(), 1);
    // The stop cuts that pause short, without the frame it was waiting to draw.
    window.OnDestroy();
    EXPECT_EQ(overruns, 0);
    EXPECT_EQ(window.FramesHandedOver(), 1);
    EXPECT_EQ(window.Worker().TicksRun(), 1u);
}

TEST_F(RenderWorkerTest, AFrameLongerThanTheBoundedStopStillEndsCleanly) {
    ControlledWindow window(Mode::UntilReleased);
    Create(window);
    ASSERT_TRUE(window.WaitEntered(1));
    // The overrun hook releases the frame only after the bounded wait has run out, so the
    // stop must keep waiting and leave the frame's surfaces and locks alone meanwhile.
    window.Worker().onStopOverrun = [&] {
        RenderWorker::ReportStopOverrun();
        ++overruns;
        window.Release();
    };
    ::testing::internal::CaptureStderr();
    window.OnDestroy();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("render worker did not stop"), std::string::npos) << said;
    EXPECT_EQ(overruns, 1);
    EXPECT_EQ(window.FramesHandedOver(), 1);
    EXPECT_EQ(window.Front().pixel(5, 5), FrameColour(1));
    EXPECT_FALSE(window.Worker().HasThread());
    EXPECT_EQ(window.Worker().State(), WorkerState::Idle);
}

TEST_F(RenderWorkerTest, AWindowWithoutWorkerStopsAtOnceAndASecondStartIsRefused) {
    ControlledWindow never(Mode::Sleep);
    never.OnDestroy();
    EXPECT_EQ(never.Worker().State(), WorkerState::Idle);

    ControlledWindow window(Mode::Sleep);
    Create(window);
    EXPECT_FALSE(window.Worker().Start([] { return false; }, std::chrono::milliseconds(1)));
    window.OnDestroy();
    EXPECT_EQ(overruns, 0);
    EXPECT_FALSE(window.Worker().HasThread());
}

}  // namespace
