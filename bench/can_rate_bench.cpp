// Heights from a CAN bus at 1,000 frames a second, 100 of them the encoder's PDOs: Qt's
// virtualcan bus on a free port, a sender thread that serves it (so the bus's relaying is
// charged to the sender, as a kernel's would be to nobody here), and, side by side in the
// same run, two receivers of the same frames:
//   receiver_pct     the UI thread: the CANopen source (node 5) with its feed, which reads
//                    every frame, picks out the node's PDOs and heartbeats and hands heights on
//   bare_pct         a thread with a bare Qt CAN device that only reads each frame and drops it
//   share_vs_bare    receiver_pct / bare_pct: what picking out and decoding add to receiving
//   delay_median_ms, delay_p99_ms  from a PDO handed to the bus to its height set as the
//                    target, for the PDOs that became targets (at most one per hand-over interval)
//   bus_delay_median_ms, bus_delay_p99_ms  from a PDO handed to the bus to its arrival at the
//                    bare receiver: what the bus and the machine add before any source can act
//   sender_pct       the sender with the bus's relaying, for comparison
// Targets: receiver_pct at most 3 (% of one core), delay_p99_ms at most 10.
//   bash: build/release/bench/liftview_bench_can_rate
#include <QCanBus>
#include <QCanBusDevice>
#include <QCanBusFrame>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <vector>

#include "app/live_input/can_source.h"
#include "app/live_input/reading_feed.h"
#include "bench/bench_main.h"
#include "bench/thread_times.h"
#include "tests/support/free_port.h"

namespace {

using Clock = std::chrono::steady_clock;

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
}

QString Interface(int port) {
    return QString("tcp://127.0.0.1:%1/can0").arg(port);
}

// Every 10 ms: node 5's PDO with the next position, and nine frames of other traffic (other
// nodes' PDOs, J1939 groups, node 5's heartbeat every tenth round).
class Sender : public QThread {
public:
    Sender(int port, int rounds) : port_(port), rounds_(rounds), sentAt_(std::size_t(rounds) + 1) {
        setObjectName("can-sender");
    }
    std::int64_t SentAt(std::size_t i) const {
        return i < sentAt_.size() ? sentAt_[i].load(std::memory_order_acquire) : 0;
    }
    std::atomic<bool> ready{false};
    std::atomic<bool> go{false};
    std::atomic<bool> done{false};

protected:
    void run() override {
        std::unique_ptr<QCanBusDevice> device(
            QCanBus::instance()->createDevice("virtualcan", Interface(port_)));
        device->connectDevice();
        while (device->state() != QCanBusDevice::ConnectedState) QTest::qWait(5);
        ready = true;
        while (!go) QTest::qWait(5);
        // Rounds on a precise timer, with this thread's event loop running between them: the
        // bus relays each frame as it comes.
        int round = 0;
        QTimer rounds;
        rounds.setTimerType(Qt::PreciseTimer);
        rounds.setInterval(10);
        QObject::connect(&rounds, &QTimer::timeout, [&] {
            if (++round > rounds_) {
                rounds.stop();
                QTimer::singleShot(200, [this] { done = true; });
                return;
            }
            QByteArray position(4, 0);
            for (int b = 0; b < 4; ++b) position[b] = char((round >> (8 * b)) & 0xFF);
            sentAt_[std::size_t(round)].store(Now(), std::memory_order_release);
            device->writeFrame(QCanBusFrame(0x185, position));
            for (int other = 0; other < 9; ++other) {
                if (other == 0 && round % 10 == 0) {
                    device->writeFrame(QCanBusFrame(0x705, QByteArray(1, char(0x05))));
                    continue;
                }
                QCanBusFrame frame(other % 2 ? 0x18FEF100u + unsigned(other)
                                             : 0x180u + 6 + unsigned(other),
                                   QByteArray(8, char(other)));
                frame.setExtendedFrameFormat(other % 2 != 0);
                device->writeFrame(frame);
            }
        });
        rounds.start();
        while (!isInterruptionRequested()) QTest::qWait(5);
        device->disconnectDevice();
    }

private:
    int port_;
    int rounds_;
    // Written by the sender, read by the UI thread when a height arrives.
    std::vector<std::atomic<std::int64_t>> sentAt_;
};

// Reads every frame and drops it: the floor of receiving through Qt's CAN plugin. It notes
// when each of node 5's PDOs arrived: the bus's own delay, before any source could act.
class BareReceiver : public QThread {
public:
    BareReceiver(int port, const Sender& sender) : port_(port), sender_(sender) {
        setObjectName("bare-receiver");
    }
    std::atomic<std::int64_t> frames{0};
    // Read once the thread has ended.
    std::vector<double> delays;

protected:
    void run() override {
        std::unique_ptr<QCanBusDevice> device(
            QCanBus::instance()->createDevice("virtualcan", Interface(port_)));
        QObject::connect(device.get(), &QCanBusDevice::framesReceived, [&] {
            while (device->framesAvailable() > 0) {
                const QCanBusFrame frame = device->readFrame();
                frames.fetch_add(1, std::memory_order_relaxed);
                if (frame.frameId() != 0x185 || frame.payload().size() != 4) continue;
                const QByteArray bytes = frame.payload();
                std::uint32_t round = 0;
                for (int b = 0; b < 4; ++b) round |= std::uint32_t(std::uint8_t(bytes[b])) << (8 * b);
                if (const std::int64_t sent = sender_.SentAt(round))
                    delays.push_back(double(Now() - sent) * 1e-6);
            }
        });
        device->connectDevice();
        exec();
        device->disconnectDevice();
    }

private:
    int port_;
    const Sender& sender_;
};

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(share * double(values.size())))];
}

void BM_CanRate(benchmark::State& state) {
    QLoggingCategory::setFilterRules("qt.canbus.plugins.virtualcan.debug=false");
    const int port = FreePort();
    const double seconds = 10;
    const int rounds = int(seconds * 100);
    Sender sender(port, rounds);
    sender.start();
    while (!sender.ready) QTest::qWait(5);
    BareReceiver bare(port, sender);
    bare.start();

    std::vector<double> delays;
    std::int64_t targets = 0;
    app::ReadingFeed::Sinks sinks;
    sinks.target = [&](const app::MeasuredHeight& measured) {
        ++targets;
        if (const std::int64_t sent = sender.SentAt(std::size_t(measured.height)))
            delays.push_back(double(Now() - sent) * 1e-6);
    };
    sinks.lost = [](const app::FeedFault&) {};
    sinks.message = [](const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); };
    app::ReadingFeed feed(sinks, app::kHandOverIntervalMs);
    app::CanOpenInput input;
    input.address = {{"virtualcan", Interface(port).toStdString()}, 5};
    input.field.cobId = 0x185;
    input.heartbeatTimeout = std::chrono::milliseconds(1500);
    app::CanSource source(input, feed);
    source.Start();
    QTest::qWait(500);

    for (auto _ : state) {
        const auto before = bench::ThreadSeconds();
        const double wall0 = bench::Seconds(CLOCK_MONOTONIC);
        sender.go = true;
        // A plain event loop with one look a second at the sender: the UI thread's time is
        // the source's, not the benchmark's.
        QEventLoop running;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            if (sender.done) running.quit();
        });
        look.start(1000);
        running.exec();
        const double wall = bench::Seconds(CLOCK_MONOTONIC) - wall0;
        const auto after = bench::ThreadSeconds();
        const auto used = [&](const std::string& name) {
            return after.count(name) && before.count(name) ? after.at(name) - before.at(name) : 0.0;
        };
        // Its delays are read once it has ended.
        bare.quit();
        bare.wait();
        const double receiver = used("main");
        const double bareSeconds = used("bare-receiver");
        state.counters["frames_per_s"] = double(bare.frames) / wall;
        state.counters["targets_per_s"] = double(targets) / wall;
        state.counters["delay_median_ms"] = Percentile(delays, 0.5);
        state.counters["delay_p99_ms"] = Percentile(delays, 0.99);
        state.counters["bus_delay_median_ms"] = Percentile(bare.delays, 0.5);
        state.counters["bus_delay_p99_ms"] = Percentile(bare.delays, 0.99);
        state.counters["receiver_pct"] = 100 * receiver / wall;
        state.counters["bare_pct"] = 100 * bareSeconds / wall;
        state.counters["share_vs_bare"] = bareSeconds > 0 ? receiver / bareSeconds : 0;
        state.counters["sender_pct"] = 100 * used("can-sender") / wall;
    }
    source.Stop();
    sender.requestInterruption();
    sender.wait();
}

BENCHMARK(BM_CanRate)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

LIFTVIEW_BENCHMARK_MAIN();
