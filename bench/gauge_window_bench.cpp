// A gauge window rendering continuously after its intro, as the dialog shows it: its worker
// draws a frame every 30 ms plus drawing time while the UI thread paints them, and a new
// target arrives every second. Reported: frames per second, processor time per frame (the
// whole process and the worker alone) and the whole process's share of one core.
#include <pthread.h>

#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <ctime>

#include "app/dialog_logic.h"
#include "bench/bench_main.h"
#include "gauge/gauge.h"

namespace {

// The dialog's gauge size; the targets are the dialog's own cycle, handed on as its timer
// does: the index moves before it is used.
constexpr int kWidth = 228;
constexpr int kHeight = 352;
constexpr const auto& kTargets = app::kTargetCycle;

double Seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

class CountedGauge : public CGauge {
public:
    ~CountedGauge() override { OnDestroy(); }
    int Frames() const { return frames_.load(std::memory_order_relaxed); }
    int Paints() const { return paints_; }
    // The worker's own processor clock.
    clockid_t WorkerClock() {
        clockid_t clock{};
        pthread_getcpuclockid(worker.thread.native_handle(), &clock);
        return clock;
    }

protected:
    void UpdateFrame() override {
        CGauge::UpdateFrame();
        frames_.fetch_add(1, std::memory_order_relaxed);
    }
    void paintEvent(QPaintEvent* event) override {
        ++paints_;
        CGauge::paintEvent(event);
    }

private:
    std::atomic<int> frames_{0};  // counted by the worker, read by the UI thread
    int paints_ = 0;
};

void RunEventLoopFor(std::chrono::milliseconds span) {
    QEventLoop loop;
    QTimer::singleShot(span, &loop, &QEventLoop::quit);
    loop.exec();
}

void GaugeWindowAfterIntro(benchmark::State& state) {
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
        targets.start(1000);
        while (!gauge.HasStarted()) RunEventLoopFor(std::chrono::milliseconds(50));

        const int frames0 = gauge.Frames(), paints0 = gauge.Paints();
        const clockid_t workerClock = gauge.WorkerClock();
        const double wall0 = Seconds(CLOCK_MONOTONIC);
        const double process0 = Seconds(CLOCK_PROCESS_CPUTIME_ID);
        const double worker0 = Seconds(workerClock);
        RunEventLoopFor(span);
        const double wall = Seconds(CLOCK_MONOTONIC) - wall0;
        const double process = Seconds(CLOCK_PROCESS_CPUTIME_ID) - process0;
        const double worker = Seconds(workerClock) - worker0;
        const int frames = gauge.Frames() - frames0;
        const int paints = gauge.Paints() - paints0;

        state.counters["frames_per_s"] = frames / wall;
        state.counters["paints_per_s"] = paints / wall;
        state.counters["process_cpu_ms_per_frame"] = frames ? 1e3 * process / frames : 0;
        state.counters["worker_cpu_ms_per_frame"] = frames ? 1e3 * worker / frames : 0;
        state.counters["process_cpu_share_pct"] = 100 * process / wall;
        state.counters["worker_cpu_share_pct"] = 100 * worker / wall;
        gauge.OnDestroy();
    }
}
BENCHMARK(GaugeWindowAfterIntro)
    ->Arg(5000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

LIFTVIEW_BENCHMARK_MAIN()
