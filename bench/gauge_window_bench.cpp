// A gauge window after its intro, as the dialog shows it: its worker renders a frame every
// 30 ms while the hook moves and sleeps once it has settled; the UI thread paints what it
// hands over. Four runs:
//   TargetCycle        a new target from the dialog's cycle every second
//   Settled            one target, reached before the measurement; nothing changes after
//   SettledWithLimits  the same with all four thresholds marked on the bar
//   SettledStale       the same reading gone stale before the measurement: its age, and
//                      with it the label, changes once a second
// Reported: frame steps (wakeups_per_s), the render thread's wake-ups as the kernel counts
// them (worker_switches_per_s), frames handed over and paints per second, and processor
// shares of one core: the whole process, the main (UI) thread, the render worker and the X
// event thread (present when run on an X server: QT_QPA_PLATFORM=xcb under xvfb-run).
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <ctime>
#include <fstream>
#include <map>
#include <string>

#include "app/dialog_logic.h"
#include "bench/bench_main.h"
#include "bench/thread_times.h"
#include "gauge/window/hook_gauge.h"
#include "platform/threads/thread_activity.h"

namespace {

using bench::Seconds;
using bench::ThreadSeconds;

// The dialog's gauge size; the targets are the dialog's own cycle, handed on as its timer
// does: the index moves before it is used.
constexpr int kWidth = 228;
constexpr int kHeight = 352;
constexpr const auto& kTargets = app::kTargetCycle;

class CountedEngine : public GaugeEngine {
public:
    ~CountedEngine() override { Stop(); }
    int WakeUps() const { return wakeUps_.load(std::memory_order_relaxed); }
    // The render thread's voluntary context switches so far.
    double WorkerSwitches() const {
        const auto activity = platform::ReadThreadActivity(worker.ThreadId());
        return activity ? double(activity->voluntarySwitches) : 0;
    }

protected:
    bool UpdateFrame() override {
        const bool moving = GaugeEngine::UpdateFrame();
        wakeUps_.fetch_add(1, std::memory_order_relaxed);
        return moving;
    }

private:
    std::atomic<int> wakeUps_{0};  // counted by the worker, read by the UI thread
};

class CountedGauge : public CGauge {
public:
    CountedGauge() : CountedGauge(std::make_unique<CountedEngine>()) {}
    int WakeUps() const { return engine_.WakeUps(); }
    double WorkerSwitches() const { return engine_.WorkerSwitches(); }
    int Paints() const { return paints_; }

protected:
    void paintEvent(QPaintEvent* event) override {
        ++paints_;
        CGauge::paintEvent(event);
    }

private:
    explicit CountedGauge(std::unique_ptr<CountedEngine> engine)
        : CGauge(std::move(engine)), engine_(static_cast<CountedEngine&>(Engine())) {}
    CountedEngine& engine_;  // owned by the base
    int paints_ = 0;
};

void RunEventLoopFor(std::chrono::milliseconds span) {
    QEventLoop loop;
    QTimer::singleShot(span, &loop, &QEventLoop::quit);
    loop.exec();
}

enum class Run { TargetCycle, Settled, SettledWithLimits, SettledStale };

void GaugeWindow(benchmark::State& state, Run run) {
    const bool targetCycle = run == Run::TargetCycle;
    const auto span = std::chrono::milliseconds(state.range(0));
    for (auto _ : state) {
        QWidget host;
        host.resize(kWidth + 40, kHeight + 40);
        host.show();
        CountedGauge gauge;
        gauge.CreateGauge(&host, QRect(20, 20, kWidth, kHeight), 12934);
        std::size_t next = 0;
        QTimer targets;
        QObject::connect(&targets, &QTimer::timeout, [&] {
            if (!gauge.HasStarted()) return;
            next = (next + 1) % std::size(kTargets);
            gauge.SetTargetValue(kTargets[next]);
        });
        if (run == Run::SettledWithLimits) gauge.SetLimits({5, 10, 80, 90});
        // Stale well before the measurement begins.
        if (run == Run::SettledStale) gauge.SetStaleAfter(std::chrono::milliseconds(500));
        if (targetCycle) {
            targets.start(1000);
        } else {
            gauge.SetTargetValue(kTargets[1]);
        }
        while (!gauge.HasStarted()) RunEventLoopFor(std::chrono::milliseconds(50));
        // Settled: the hook reaches its target within a second.
        if (!targetCycle) RunEventLoopFor(std::chrono::milliseconds(1500));

        const int wakeUps0 = gauge.WakeUps(), paints0 = gauge.Paints();
        const double switches0 = gauge.WorkerSwitches();
        const std::uint64_t frames0 = gauge.HandOverCount();
        const double wall0 = Seconds(CLOCK_MONOTONIC);
        const double process0 = Seconds(CLOCK_PROCESS_CPUTIME_ID);
        const auto threads0 = ThreadSeconds();
        RunEventLoopFor(span);
        const double wall = Seconds(CLOCK_MONOTONIC) - wall0;
        const double process = Seconds(CLOCK_PROCESS_CPUTIME_ID) - process0;
        auto threads = ThreadSeconds();
        for (auto& [name, seconds] : threads) seconds -= threads0.count(name) ? threads0.at(name) : 0;

        state.counters["wakeups_per_s"] = (gauge.WakeUps() - wakeUps0) / wall;
        state.counters["worker_switches_per_s"] = (gauge.WorkerSwitches() - switches0) / wall;
        state.counters["frames_per_s"] = double(gauge.HandOverCount() - frames0) / wall;
        state.counters["paints_per_s"] = (gauge.Paints() - paints0) / wall;
        state.counters["process_pct"] = 100 * process / wall;
        state.counters["main_pct"] = 100 * threads["main"] / wall;
        state.counters["worker_pct"] = 100 * threads["gauge-render"] / wall;
        state.counters["x_events_pct"] = 100 * threads["QXcbEventQueue"] / wall;
        gauge.OnDestroy();
    }
}

void TargetCycle(benchmark::State& state) { GaugeWindow(state, Run::TargetCycle); }
void Settled(benchmark::State& state) { GaugeWindow(state, Run::Settled); }
void SettledWithLimits(benchmark::State& state) { GaugeWindow(state, Run::SettledWithLimits); }
void SettledStale(benchmark::State& state) { GaugeWindow(state, Run::SettledStale); }

BENCHMARK(TargetCycle)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Settled)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SettledWithLimits)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SettledStale)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

LIFTVIEW_BENCHMARK_MAIN()
