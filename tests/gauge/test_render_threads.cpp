// The render threads every gauge of a process shares: many gauges moving, settling, stopped
// and deleted side by side on a handful of threads, each ending at its last target; one
// gauge's slow frame holding up no other; one gauge, one thread.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <atomic>
#include <chrono>
#include <list>
#include <memory>
#include <random>
#include <thread>

#include "gauge/engine/gauge_engine.h"
#include "gauge/engine/render_threads.h"
#include "platform/threads/thread_activity.h"
#include "tests/gauge/gauge_test_windows.h"

namespace {

using std::chrono::milliseconds;

// A gauge engine without a widget, small and without an intro, so that many move at once.
std::unique_ptr<GaugeEngine> StartedGauge(double target) {
    auto gauge = std::make_unique<GaugeEngine>();
    gauge->SetIntroEnabled(false);
    gauge->SetTargetValue(target);
    EXPECT_TRUE(gauge->Start(QSize(60, 100), 1.0));
    return gauge;
}

TEST(RenderThreads, ManyGaugesMoveSettleAndGoWhileOthersComeEachEndingAtItsLastTarget) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> height(0, 100);
    std::list<std::pair<std::unique_ptr<GaugeEngine>, double>> gauges;
    for (int i = 0; i < 40; ++i) {
        const double target = height(random);
        gauges.emplace_back(StartedGauge(target), target);
    }
    // Rounds of new targets, with gauges stopped, deleted and made between them while the
    // others move.
    for (int round = 0; round < 12; ++round) {
        int index = 0;
        for (auto it = gauges.begin(); it != gauges.end(); ++index) {
            if (index % 7 == round % 7) {
                if (round % 2) it->first->Stop();  // stopped first, or deleted while moving
                it = gauges.erase(it);
                continue;
            }
            it->second = height(random);
            it->first->SetTargetValue(it->second);
            ++it;
        }
        for (int i = 0; i < 5; ++i) {
            const double target = height(random);
            gauges.emplace_back(StartedGauge(target), target);
        }
        QTest::qWait(20 + 7 * round);
    }
    ASSERT_FALSE(gauges.empty());
    EXPECT_TRUE(Eventually([&] {
        for (const auto& [gauge, target] : gauges)
            if (gauge->ShownValue() != target) return false;
        return true;
    }));
    for (const auto& [gauge, target] : gauges) EXPECT_EQ(gauge->ShownValue(), target);
    EXPECT_LE(RenderThreads::Shared().ThreadCount(),
              std::max(1u, std::thread::hardware_concurrency()));
}

TEST(RenderThreads, AFrameThatLastsHoldsUpNoOtherWorkerWhileACoreIsFree) {
    RenderThreads threads(2);
    std::atomic<bool> entered{false}, release{false};
    RenderWorker slow(threads);
    ASSERT_TRUE(slow.Start(
        [&] {
            entered = true;
            while (!release) std::this_thread::sleep_for(milliseconds(1));
            return false;
        },
        milliseconds(30)));
    ASSERT_TRUE(Eventually([&] { return entered.load(); }));

    // Frames of another worker keep coming at their interval while the slow one lasts.
    std::atomic<int> frames{0};
    RenderWorker moving(threads);
    ASSERT_TRUE(moving.Start([&] { return ++frames < 10; }, milliseconds(5)));
    EXPECT_TRUE(Eventually([&] { return frames.load() == 10; }));
    EXPECT_EQ(threads.ThreadCount(), 2u);
    release = true;
    slow.StopWorker();
    moving.StopWorker();
}

TEST(RenderThreads, OneMovingGaugeRunsOnOneThreadAndASettledOneWakesNone) {
    RenderThreads threads(4);
    std::atomic<int> frames{0};
    RenderWorker worker(threads);
    ASSERT_TRUE(worker.Start([&] { return ++frames < 20; }, milliseconds(1)));
    ASSERT_TRUE(Eventually([&] { return worker.State() == WorkerState::Sleeping; }));
    EXPECT_EQ(frames, 20);
    EXPECT_EQ(threads.ThreadCount(), 1u);
    // Settled: the thread waits without a time limit.
    const auto before = platform::ReadThreadActivity(worker.ThreadId());
    ASSERT_TRUE(before.has_value());
    QTest::qWait(300);
    const auto after = platform::ReadThreadActivity(worker.ThreadId());
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->voluntarySwitches, before->voluntarySwitches);
    worker.StopWorker();
}

}  // namespace
