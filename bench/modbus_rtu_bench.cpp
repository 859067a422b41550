// Modbus RTU at 19,200 baud polled 10 times a second: a socat pseudo-terminal pair, a
// pymodbus serial server on its far end, and the program's Modbus source on the near end,
// for 10 s. Reported, side by side in the same run:
//   reads_per_s        good replies that reached the feed
//   receiver_pct       the UI thread's share of one core: the Modbus source, Qt's serial
//                      client and the feed (the source's whole work; it has no thread of its own)
//   server_pct         the pymodbus server answering the same reads
//   share_vs_server    receiver_pct / server_pct
// Target: receiver_pct at most 1 (% of one core).
//   bash: build/release/bench/liftview_bench_modbus_rtu
#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

#include "app/live_input/modbus_source.h"
#include "app/live_input/reading_feed.h"
#include "bench/bench_main.h"
#include "bench/thread_times.h"

namespace {

void BM_ModbusRtuPoll(benchmark::State& state) {
    QTemporaryDir dir;
    const QString device = dir.filePath("ttyHoist");
    const QString serverEnd = dir.filePath("ttyEncoder");
    QProcess line;
    line.start("socat", {"pty,raw,echo=0,link=" + device, "pty,raw,echo=0,link=" + serverEnd});
    while (!QFileInfo::exists(device) || !QFileInfo::exists(serverEnd)) QTest::qWait(20);
    QProcess server;
    server.start("/usr/bin/python3", {LIFTVIEW_SOURCE_DIR "/tests/e2e/modbus_server.py",
                                      "serial:" + serverEnd, "1", "hr=10:0,1234"});
    QByteArray out;
    while (!out.contains("listening") && server.state() != QProcess::NotRunning) {
        server.waitForReadyRead(100);
        out += server.readAllStandardOutput();
    }

    std::int64_t reads = 0;
    app::ReadingFeed::Sinks sinks;
    sinks.target = [&](const app::MeasuredHeight&) { ++reads; };
    sinks.lost = [](const app::FeedFault&) {};
    sinks.message = [](const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); };
    app::ReadingFeed feed(sinks, 30);
    app::ModbusInput input;
    app::SerialLine serial;
    serial.device = device.toStdString();
    input.address.serial = serial;
    input.address.unit = 1;
    input.address.address = 10;
    input.scaling.format = app::RegisterFormat::Uint32;
    input.poll = std::chrono::milliseconds(100);
    app::ModbusSource source(input, feed);
    source.Start();
    QTest::qWait(1000);

    for (auto _ : state) {
        reads = 0;
        const auto before = bench::ThreadSeconds();
        const double server0 = bench::ProcessCpuSeconds(server.processId());
        const double wall0 = bench::Seconds(CLOCK_MONOTONIC);
        // A plain event loop: no wake-ups of the benchmark's own in the measured time.
        QEventLoop running;
        QTimer::singleShot(10000, &running, &QEventLoop::quit);
        running.exec();
        const double wall = bench::Seconds(CLOCK_MONOTONIC) - wall0;
        const double receiver = bench::ThreadSeconds()["main"] - before.at("main");
        const double serverSeconds = bench::ProcessCpuSeconds(server.processId()) - server0;
        state.counters["reads_per_s"] = double(reads) / wall;
        state.counters["receiver_pct"] = 100 * receiver / wall;
        state.counters["server_pct"] = 100 * serverSeconds / wall;
        state.counters["share_vs_server"] = serverSeconds > 0 ? receiver / serverSeconds : 0;
    }
    source.Stop();
    server.kill();
    server.waitForFinished();
    line.terminate();
    line.waitForFinished();
}

BENCHMARK(BM_ModbusRtuPoll)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

LIFTVIEW_BENCHMARK_MAIN();
