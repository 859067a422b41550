// Heights from a real Mosquitto broker (started here on a free port) to a gauge window, at
// 1, 100 and 10,000 messages a second. A publisher thread of its own sends the message
// number as the height with the case's QoS and notes when; the gauge's target sink notes when
// each height arrives. Reported per case:
//   delay_median_ms, delay_p99_ms  from publish to the target being set, for the heights
//                                  that became targets (a burst hands over only its latest)
//   targets_per_s                  targets set (at most one a frame)
//   receiver_pct                   processor share of one core of the receiving side: the
//                                  whole process but the publisher thread (MQTT thread, UI
//                                  thread with the feed, the render worker)
//   mqtt_pct, main_pct, render_pct those three apart
//   publisher_pct                  the publisher's own share, for comparison
//   plain_delay_median_ms,         publish to arrival at a plain libmosquitto client in this
//   plain_delay_p99_ms             process (QoS 0, a thread of its own, every message): what
//                                  the broker and the machine add before any reader acts
//   added_delay_median_ms,         for the heights that became targets: from their arrival at
//   added_delay_p99_ms             that plain client to the target, what this side adds
//   sub_pct                        the share of `mosquitto_sub -t TOPIC > /dev/null` reading
//                                  the same flood in the same run (it writes every message;
//                                  QoS 0, as the program subscribes)
//   share_vs_sub                   receiver_pct / sub_pct (target: at most 0.8 at 10,000/s)
// Arguments: the rate, the publisher's QoS, and 0 for heights or 1 for bad payloads ("x1",
// "x2", ...), which are counted and reported at most once a second.
//   bash: QT_QPA_PLATFORM=offscreen build/release/bench/liftview_bench_mqtt_rate
#include <mosquitto.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <thread>
#include <vector>

#include "app/live_input/mqtt_source.h"
#include "app/live_input/reading_feed.h"
#include "bench/bench_main.h"
#include "bench/thread_times.h"
#include "gauge/window/hook_gauge.h"
#include "platform/threads/thread_name.h"
#include "tests/support/free_port.h"

namespace {

using Clock = std::chrono::steady_clock;

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
}

// Publishes 1, 2, 3 ... at `rate` a second for `seconds`, noting each publish time.
class Publisher {
public:
    Publisher(int port, int rate, double seconds, int qos, bool bad)
        : count_(std::size_t(rate * seconds)), sentAt_(count_ + 1), qos_(qos), bad_(bad) {
        mosq_ = mosquitto_new(nullptr, true, nullptr);
        // No limit on QoS 1 messages awaiting the broker's acknowledgement: with the default
        // 20, a loaded machine held the flood back here, in the publisher, for a second.
        mosquitto_max_inflight_messages_set(mosq_, 0);
        mosquitto_connect(mosq_, "127.0.0.1", port, 30);
        thread_ = std::thread([this, rate] { Run(rate); });
    }
    ~Publisher() {
        if (thread_.joinable()) thread_.join();
        mosquitto_disconnect(mosq_);
        mosquitto_destroy(mosq_);
    }
    void Wait() { thread_.join(); }
    std::int64_t SentAt(std::size_t i) const {
        return i < sentAt_.size() ? sentAt_[i].load(std::memory_order_acquire) : 0;
    }
    std::size_t Count() const { return count_; }
    // The publisher thread's processor time, once it has ended.
    double CpuSeconds() const { return cpuSeconds_.load(std::memory_order_acquire); }

private:
    void Run(int rate) {
        platform::NameThisThread("publisher");
        const auto start = Clock::now();
        const auto period = std::chrono::nanoseconds(1'000'000'000 / rate);
        for (std::size_t i = 1; i <= count_; ++i) {
            std::this_thread::sleep_until(start + period * std::int64_t(i - 1));
            std::string payload = bad_ ? "x" : "";
            payload += std::to_string(i);
            sentAt_[i].store(Now(), std::memory_order_release);
            mosquitto_publish(mosq_, nullptr, "bench/hook", int(payload.size()), payload.data(),
                              qos_, false);
            mosquitto_loop(mosq_, 0, 1);  // takes the broker's acknowledgements as they come
        }
        for (int i = 0; i < 50; ++i) mosquitto_loop(mosq_, 10, 1);
        cpuSeconds_.store(bench::Seconds(CLOCK_THREAD_CPUTIME_ID), std::memory_order_release);
    }

    std::size_t count_;
    // Written by the publisher thread, read by the UI thread when a height arrives.
    std::vector<std::atomic<std::int64_t>> sentAt_;
    std::atomic<double> cpuSeconds_{0};  // written by the publisher thread as it ends
    int qos_ = 1;
    bool bad_ = false;
    mosquitto* mosq_ = nullptr;
    std::thread thread_;
};

// A plain subscriber on a thread of its own ("reference"), noting when each message number
// arrives: the delay any reader meets.
class ReferenceReader {
public:
    explicit ReferenceReader(int port) {
        mosq_ = mosquitto_new(nullptr, true, this);
        mosquitto_connect_callback_set(mosq_, [](mosquitto* mosq, void*, int) {
            mosquitto_subscribe(mosq, nullptr, "bench/hook", 0);
        });
        mosquitto_message_callback_set(mosq_, [](mosquitto*, void* self,
                                                 const mosquitto_message* message) {
            static_cast<ReferenceReader*>(self)->Arrived(message);
        });
        mosquitto_connect(mosq_, "127.0.0.1", port, 30);
        thread_ = std::thread([this] {
            platform::NameThisThread("reference");
            mosquitto_loop_forever(mosq_, -1, 1);
        });
    }
    ~ReferenceReader() {
        mosquitto_disconnect(mosq_);
        thread_.join();
        mosquitto_destroy(mosq_);
    }
    // The arrivals noted so far (message number, time), forgotten here.
    std::vector<std::pair<std::size_t, std::int64_t>> Take() {
        std::lock_guard lock(mutex_);
        return std::exchange(arrivals_, {});
    }

private:
    void Arrived(const mosquitto_message* message) {
        const auto at = Now();
        std::string payload(static_cast<const char*>(message->payload),
                            std::size_t(message->payloadlen));
        if (!payload.empty() && payload[0] == 'x') payload.erase(0, 1);
        std::lock_guard lock(mutex_);
        arrivals_.emplace_back(std::strtoull(payload.c_str(), nullptr, 10), at);
    }

    mosquitto* mosq_ = nullptr;
    std::thread thread_;
    // Guards arrivals_ between the reader's thread and the benchmark's.
    std::mutex mutex_;
    std::vector<std::pair<std::size_t, std::int64_t>> arrivals_;
};

// The value at `share` (0.5: the median) of sorted `values`; 0 for none.
double At(const std::vector<double>& values, double share) {
    return values.empty()
               ? 0.0
               : values[std::min(values.size() - 1, std::size_t(share * double(values.size())))];
}

void BM_MqttRate(benchmark::State& state) {
    const int rate = int(state.range(0));
    const int qos = int(state.range(1));
    const bool bad = state.range(2) != 0;
    const double seconds = rate == 100 ? 5 : 10;
    mosquitto_lib_init();
    QTemporaryDir dir;
    const int port = FreePort();
    QFile config(dir.filePath("broker.conf"));
    config.open(QIODevice::WriteOnly);
    config.write(QString("listener %1 127.0.0.1\nallow_anonymous true\npersistence false\n"
                         "max_queued_messages 100000\nuser %2\n")
                     .arg(port)
                     .arg(qEnvironmentVariable("USER", "root"))
                     .toUtf8());
    config.close();
    QProcess broker;
    broker.start("mosquitto", {"-c", config.fileName()});
    broker.waitForStarted();
    QTest::qWait(500);

    QWidget window;
    window.resize(240, 360);
    CGauge gauge;
    gauge.CreateGauge(&window, QRect(6, 4, 228, 352), 1);
    window.show();
    while (!gauge.HasStarted()) QTest::qWait(30);

    std::vector<double> delays;
    std::vector<std::pair<std::size_t, std::int64_t>> targetTimes;  // message number, when
    std::int64_t targets = 0;
    std::unique_ptr<Publisher> publisher;
    app::ReadingFeed::Sinks sinks;
    sinks.target = [&](const app::MeasuredHeight& measured) {
        const double height = measured.height;
        gauge.SetTargetValue(height);
        ++targets;
        if (publisher) {
            const std::int64_t now = Now();
            if (const std::int64_t sent = publisher->SentAt(std::size_t(height))) {
                delays.push_back(double(now - sent) * 1e-6);
                targetTimes.emplace_back(std::size_t(height), now);
            }
        }
    };
    sinks.lost = [](const app::FeedFault&) {};
    sinks.message = [](const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); };
    app::ReadingFeed feed(sinks, app::kHandOverIntervalMs);
    app::MqttInput input;
    input.address.host = "127.0.0.1";
    input.address.port = port;
    input.address.topic = "bench/hook";
    app::MqttSource source(input, feed);
    source.Start();
    // The broker's own client beside it, reading the same flood with the same QoS (0).
    QProcess sub;
    sub.setStandardOutputFile(QProcess::nullDevice());
    sub.start("mosquitto_sub", {"-h", "127.0.0.1", "-p", QString::number(port), "-t",
                                "bench/hook"});
    sub.waitForStarted();
    ReferenceReader reference(port);
    QTest::qWait(500);

    for (auto _ : state) {
        reference.Take();
        const double wall0 = bench::Seconds(CLOCK_MONOTONIC);
        const double process0 = bench::Seconds(CLOCK_PROCESS_CPUTIME_ID);
        const double sub0 = bench::ProcessCpuSeconds(sub.processId());
        const auto threads0 = bench::ThreadSeconds();
        publisher = std::make_unique<Publisher>(port, rate, seconds, qos, bad);
        QElapsedTimer running;
        running.start();
        while (running.elapsed() < qint64(seconds * 1000) + 300) QTest::qWait(20);
        const double wall = bench::Seconds(CLOCK_MONOTONIC) - wall0;
        const double process = bench::Seconds(CLOCK_PROCESS_CPUTIME_ID) - process0;
        const double subSeconds = bench::ProcessCpuSeconds(sub.processId()) - sub0;
        auto threads = bench::ThreadSeconds();
        for (const auto& [name, before] : threads0) threads[name] -= before;
        publisher->Wait();
        // The publisher's time within the span, read with the process's; one that had ended
        // by then counts whole (what it spent after the span would count against us).
        const double sender =
            threads.count("publisher") ? threads["publisher"] : publisher->CpuSeconds();
        const double receiver = process - sender - threads["reference"];
        std::sort(delays.begin(), delays.end());
        state.counters["delay_median_ms"] = At(delays, 0.5);
        state.counters["delay_p99_ms"] = At(delays, 0.99);
        std::vector<double> plain;
        std::vector<std::int64_t> plainArrival(publisher->Count() + 1, 0);
        for (const auto& [number, at] : reference.Take())
            if (const std::int64_t sent = publisher->SentAt(number)) {
                plain.push_back(double(at - sent) * 1e-6);
                plainArrival[number] = at;
            }
        std::sort(plain.begin(), plain.end());
        state.counters["plain_delay_median_ms"] = At(plain, 0.5);
        state.counters["plain_delay_p99_ms"] = At(plain, 0.99);
        std::vector<double> added;
        for (const auto& [number, at] : targetTimes)
            if (number < plainArrival.size() && plainArrival[number])
                added.push_back(double(at - plainArrival[number]) * 1e-6);
        std::sort(added.begin(), added.end());
        state.counters["added_delay_median_ms"] = At(added, 0.5);
        state.counters["added_delay_p99_ms"] = At(added, 0.99);
        state.counters["targets_per_s"] = double(targets) / wall;
        state.counters["messages"] = double(publisher->Count());
        state.counters["receiver_pct"] = 100 * receiver / wall;
        state.counters["mqtt_pct"] = 100 * threads["mqtt"] / wall;
        state.counters["main_pct"] = 100 * threads["main"] / wall;
        state.counters["render_pct"] = 100 * threads["gauge-render"] / wall;
        state.counters["publisher_pct"] = 100 * sender / wall;
        state.counters["sub_pct"] = 100 * subSeconds / wall;
        state.counters["share_vs_sub"] = subSeconds > 0 ? receiver / subSeconds : 0;
        publisher.reset();
    }
    source.Stop();
    sub.kill();
    sub.waitForFinished();
    broker.kill();
    broker.waitForFinished();
}

BENCHMARK(BM_MqttRate)
    ->ArgNames({"rate", "qos", "bad"})
    ->Args({1, 1, 0})
    ->Args({100, 1, 0})
    ->Args({10000, 0, 0})
    ->Args({10000, 1, 0})
    ->Args({10000, 0, 1})
    ->Args({10000, 1, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace

LIFTVIEW_BENCHMARK_MAIN();
