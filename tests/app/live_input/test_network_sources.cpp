// Network sources through their threads, against a real Mosquitto broker started here on a
// free port: heights reach the feed's target on the UI thread, a burst coalesced; the
// broker's death loses the reading once; Stop returns at once even inside a connect that
// nobody answers. The feed's own ordering: a height posted before a loss never lands after it.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdint>
#include <string>
#include <vector>

#include "app/live_input/mqtt_source.h"
#include "app/live_input/reading_feed.h"
#include "tests/support/free_port.h"

namespace {

constexpr int kPatienceMs = 20000;

// What the feed handed to the UI thread, in order: "h:VALUE", "lost", or "msg:TEXT".
struct Seen {
    std::vector<std::string> events;
    app::ReadingFeed::Sinks Sinks() {
        // A height of unknown age is noted "h?", one with a payload's time "h@".
        return {[this](const app::MeasuredHeight& h) {
                    events.push_back(std::string(h.ageUnknown ? "h?:" : h.measuredAt ? "h@:" : "h:") +
                                     std::to_string(int(h.height)));
                },
                [this](const app::FeedFault& fault) {
                    events.push_back(fault.kind == app::FaultKind::Other
                                         ? std::string("lost")
                                         : "lost:" + app::FaultWords(fault).toStdString());
                },
                // Messages may come from the source's thread: they go through a queued call.
                [this](const std::string& text) {
                    QMetaObject::invokeMethod(
                        qApp, [this, text] { events.push_back("msg:" + text); },
                        Qt::QueuedConnection);
                }};
    }
    bool Has(const std::string& prefix) const {
        for (const auto& e : events)
            if (e.rfind(prefix, 0) == 0) return true;
        return false;
    }
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const auto& e : events) n += e.rfind(prefix, 0) == 0;
        return n;
    }
};

class Broker {
public:
    // `extra`: more lines of the broker's configuration. Without "persistence true" in them
    // a restarted broker has forgotten its retained messages.
    explicit Broker(const QTemporaryDir& dir, const QString& extra = "persistence false\n")
        : port_(FreePort()) {
        const QString config = dir.filePath(QString("broker-%1.conf").arg(port_));
        QFile file(config);
        file.open(QIODevice::WriteOnly);
        file.write(QString("listener %1 127.0.0.1\nallow_anonymous true\nuser %2\n")
                       .arg(port_)
                       .arg(qEnvironmentVariable("USER", "root"))
                       .toUtf8() +
                   extra.toUtf8());
        file.close();
        process_.start("mosquitto", {"-c", config});
        Restart();
    }
    ~Broker() { Kill(); }
    void Kill() {
        process_.kill();
        process_.waitForFinished();
    }
    // Ends the broker as an administrator would: it saves what it keeps first.
    void Terminate() {
        process_.terminate();
        process_.waitForFinished();
    }
    void Restart() {
        if (process_.state() == QProcess::NotRunning) process_.start();
        EXPECT_TRUE(process_.waitForStarted());
        // Ready when a publish goes through.
        QElapsedTimer waited;
        waited.start();
        while (!Publish("liftview/probe", "0") && waited.elapsed() < kPatienceMs) QTest::qWait(50);
    }
    bool Publish(const QString& topic, const QString& payload, bool retain = false) const {
        QProcess pub;
        QStringList args = {"-h", "127.0.0.1", "-p", QString::number(port_), "-q", "1",
                            "-t", topic, "-m", payload};
        if (retain) args << "-r";
        pub.start("mosquitto_pub", args);
        return pub.waitForFinished(kPatienceMs) && pub.exitCode() == 0;
    }
    int Port() const { return port_; }

private:
    int port_;
    QProcess process_;
};

app::MqttInput InputFor(int port) {
    app::MqttInput input;
    input.address.host = "127.0.0.1";
    input.address.port = port;
    input.address.topic = "crane/hook";
    return input;
}

TEST(MqttSource, HeightsArriveAndALostBrokerLosesTheReadingOnce) {
    QTemporaryDir dir;
    Broker broker(dir);
    Seen seen;
    app::ReadingFeed feed(seen.Sinks(), 30);
    app::MqttSource source(InputFor(broker.Port()), feed);
    source.Start();
    // The subscription is in place once a retained height reaches the target.
    ASSERT_TRUE(broker.Publish("crane/hook", "12"));
    QProcess retain;
    retain.start("mosquitto_pub", {"-h", "127.0.0.1", "-p", QString::number(broker.Port()), "-r",
                                   "-q", "1", "-t", "crane/hook", "-m", "17"});
    ASSERT_TRUE(retain.waitForFinished());
    // Published while subscribed it comes as a fresh height; before, as the retained one.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return seen.Has("h:17") || seen.Has("h?:17"); }, kPatienceMs));

    // A burst: the last height comes through, far fewer targets than messages.
    QProcess burst;
    burst.start("sh", {"-c", QString("for i in $(seq 1 200); do echo $i; done | "
                                     "mosquitto_pub -h 127.0.0.1 -p %1 -q 1 -t crane/hook -l")
                             .arg(broker.Port())});
    ASSERT_TRUE(burst.waitForFinished(kPatienceMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.Has("h:200"); }, kPatienceMs));
    // Heights that come closer together than a frame are coalesced; on a loaded machine the
    // publisher may be slow enough that few of them are.
    EXPECT_LT(seen.Count("h:"), 200);

    broker.Kill();
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.Has("lost"); }, kPatienceMs));
    // The failed reconnects of the same outage are not told again.
    QTest::qWait(2500);
    EXPECT_EQ(seen.Count("lost"), 1);
    EXPECT_EQ(seen.Count("msg:"), 1);

    broker.Restart();
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.Has("msg:mqtt://127.0.0.1"); }, kPatienceMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.Count("msg:") == 2; }, kPatienceMs));
    EXPECT_TRUE(seen.events.back().find("connected again") != std::string::npos)
        << seen.events.back();
    source.Stop();
}

// Two subscriptions on one broker share one connection: each topic's heights reach only its
// own feed, an availability word only the feed that asked for it, and the broker's loss
// reaches both.
TEST(MqttSource, SubscriptionsOnOneConnectionKeepTheirTopicsApart) {
    QTemporaryDir dir;
    Broker broker(dir, "persistence false\nlog_dest file " + dir.filePath("broker.log") +
                           "\nconnection_messages true\n");
    Seen main, aux;
    app::ReadingFeed mainFeed(main.Sinks(), 30);
    app::ReadingFeed auxFeed(aux.Sinks(), 30);
    app::MqttInput mainInput = InputFor(broker.Port());
    mainInput.address.topic = "crane/7/main";
    app::MqttInput auxInput = InputFor(broker.Port());
    auxInput.address.topic = "crane/7/aux";
    auxInput.availabilityTopic = "crane/7/aux/state";
    ASSERT_TRUE(app::SameBrokerSession(mainInput, auxInput));
    app::MqttSource source({{mainInput, &mainFeed}, {auxInput, &auxFeed}});
    source.Start();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            broker.Publish("crane/7/main", "21");
            broker.Publish("crane/7/aux", "31");
            return main.Has("h:21") && aux.Has("h:31");
        },
        kPatienceMs));
    EXPECT_FALSE(main.Has("h:31"));
    EXPECT_FALSE(aux.Has("h:21"));

    ASSERT_TRUE(broker.Publish("crane/7/aux/state", "offline"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return aux.Has("lost"); }, kPatienceMs));
    ASSERT_TRUE(broker.Publish("crane/7/main", "22"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return main.Has("h:22"); }, kPatienceMs));
    EXPECT_FALSE(main.Has("lost"));

    // One client for both: the broker saw the source connect once. The source is the client
    // with the program's keep-alive of 10 s; the publishers keep mosquitto_pub's 60 s.
    QFile log(dir.filePath("broker.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    int sources = 0;
    const QByteArray text = log.readAll();
    for (const QByteArray& line : text.split('\n'))
        sources += line.contains("New client connected") && line.contains(", k10)");
    EXPECT_EQ(sources, 1) << text.toStdString();

    broker.Kill();
    ASSERT_TRUE(QTest::qWaitFor([&] { return main.Has("lost") && aux.Count("lost") == 2; },
                                kPatienceMs));
    source.Stop();
}

TEST(MqttSource, ARetainedHeightIsOfUnknownAgeAndNeverReplacesANewerOne) {
    QTemporaryDir dir;
    Broker broker(dir, QString("persistence true\npersistence_location %1/\n").arg(dir.path()));
    // The broker's last height from before this run.
    ASSERT_TRUE(broker.Publish("crane/hook", "10", true));
    Seen seen;
    app::ReadingFeed feed(seen.Sinks(), 30);
    app::MqttSource source(InputFor(broker.Port()), feed);
    source.Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.Has("h?:10"); }, kPatienceMs));
    EXPECT_FALSE(seen.Has("h:10"));

    ASSERT_TRUE(broker.Publish("crane/hook", "50"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.Has("h:50"); }, kPatienceMs));

    // After the reconnect the broker hands its retained 10 again: older than the 50.
    broker.Terminate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.Has("lost"); }, kPatienceMs));
    broker.Restart();
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.Has("msg:") && seen.events.back().find("connected again") != std::string::npos; }, kPatienceMs));
    // A fresh height after the retained one, so that anything the broker sent on the new
    // subscription has come by the time it arrives.
    ASSERT_TRUE(broker.Publish("crane/hook", "51"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.Has("h:51"); }, kPatienceMs));
    EXPECT_EQ(seen.Count("h?:10"), 1);
    EXPECT_EQ(seen.Count("h:10"), 0);
    source.Stop();
}

// The count of bad payloads a report stands for: itself and the "N more" it names.
std::uint64_t BadPayloadsIn(const std::string& report) {
    const auto more = report.find(" (");
    if (more == std::string::npos) return 1;
    return 1 + std::stoull(report.substr(more + 2));
}

TEST(MqttSource, ARunOfBadPayloadsIsCountedAndOnlyItsLatestDescribed) {
    QTemporaryDir dir;
    Broker broker(dir);
    Seen seen;
    app::ReadingFeed feed(seen.Sinks(), 30);
    app::MqttSource source(InputFor(broker.Port()), feed);
    source.Start();
    // The subscription is in place once a retained height reaches the target.
    ASSERT_TRUE(broker.Publish("crane/hook", "12", true));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return seen.Has("h:12") || seen.Has("h?:12"); }, kPatienceMs));

    // 500 bad payloads and a good height after them, as fast as one client sends them.
    QProcess flood;
    flood.start("sh", {"-c", QString("{ for i in $(seq 1 500); do echo x$i; done; echo 42; } | "
                                     "mosquitto_pub -h 127.0.0.1 -p %1 -q 1 -t crane/hook -l")
                             .arg(broker.Port())});
    ASSERT_TRUE(flood.waitForFinished(kPatienceMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.Has("h:42"); }, kPatienceMs));
    // Every bad payload is counted; reports come at most one a second, so the last comes
    // once the second after the first is over.
    std::uint64_t counted = 0;
    std::vector<std::string> reports;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            counted = 0;
            reports.clear();
            for (const auto& e : seen.events)
                if (e.rfind("msg:", 0) == 0) {
                    reports.push_back(e.substr(4));
                    counted += BadPayloadsIn(reports.back());
                }
            return counted >= 500;
        },
        kPatienceMs))
        << counted << " counted";
    EXPECT_EQ(counted, 500u);
    EXPECT_LE(reports.size(), 3u);
    for (const auto& report : reports)
        EXPECT_EQ(report.rfind("crane/hook: bad payload, not a number: \"x", 0), 0u) << report;
    // The last report names the latest of them.
    EXPECT_EQ(reports.back().rfind("crane/hook: bad payload, not a number: \"x500\"", 0), 0u)
        << reports.back();
    source.Stop();
}

// Whether something accepts connections on the loopback at `port`.
bool Accepts(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(std::uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool accepted = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return accepted;
}

// A broker stand-in that answers every subscription with SUBACK 0x80, as a child process.
// Under ThreadSanitizer not through QProcess: Qt starts children with a clone that shares the
// parent's memory until the exec, and the sanitizer (told to ignore calls from libraries not
// built with it) then keeps ignoring the locks the main thread takes, and reports races on
// data they guard (the QML item's tests show the same); posix_spawn's child runs no
// instrumented code before its exec.
class RefusingBroker {
public:
    explicit RefusingBroker(int port) {
        const std::string script = QT_TESTCASE_SOURCEDIR "/live_input/refusing_broker.py";
#if defined(__SANITIZE_THREAD__)
        const std::string portText = std::to_string(port);
        char* argv[] = {const_cast<char*>("/usr/bin/python3"), const_cast<char*>(script.c_str()),
                        const_cast<char*>(portText.c_str()), nullptr};
        if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv, environ) != 0) pid_ = 0;
#else
        process_.start("python3", {QString::fromStdString(script), QString::number(port)});
#endif
    }
    ~RefusingBroker() {
#if defined(__SANITIZE_THREAD__)
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
#else
        process_.kill();
        process_.waitForFinished();
#endif
    }

private:
#if defined(__SANITIZE_THREAD__)
    pid_t pid_ = 0;
#else
    QProcess process_;
#endif
};

TEST(MqttSource, ARefusedSubscriptionLosesTheReadingWithItsReason) {
    // Mosquitto 2.0 with an access list grants the subscription and then filters; a broker
    // that answers SUBACK 0x80, as others with access lists do, is stood in for.
    const int port = FreePort();
    RefusingBroker broker(port);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Accepts(port); }, kPatienceMs));
    Seen seen;
    app::ReadingFeed feed(seen.Sinks(), 30);
    app::MqttSource source(InputFor(port), feed);
    source.Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.Has("lost:"); }, kPatienceMs));
    EXPECT_EQ(seen.Count("lost"), 1);
    EXPECT_TRUE(seen.Has("lost:订阅被拒"));
    // Said once, with the whole address and the broker's answer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.Has("msg:"); }, kPatienceMs));
    EXPECT_EQ(seen.Count("msg:"), 1);
    EXPECT_TRUE(seen.Has("msg:mqtt://127.0.0.1:" + std::to_string(port) +
                         "/crane/hook: the broker refused the subscription to crane/hook"));
    source.Stop();
}

TEST(MqttSource, StopReturnsAtOnceWhileTheConnectIsUnanswered) {
    // A listener with a full queue: the kernel drops further connection requests.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 0), 0);
    socklen_t size = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    std::vector<int> fillers;
    for (int i = 0; i < 4; ++i) {
        fillers.push_back(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
        connect(fillers.back(), reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
    QTest::qWait(200);

    Seen seen;
    app::ReadingFeed feed(seen.Sinks(), 30);
    {
        app::MqttSource source(InputFor(ntohs(address.sin_port)), feed);
        source.Start();
        QTest::qWait(300);
        QElapsedTimer stopping;
        stopping.start();
        source.Stop();
        // Not a speed measurement: a Stop that joined the connecting thread would wait for
        // the kernel's connect timeout, minutes.
        EXPECT_LT(stopping.elapsed(), 5000);
    }
    QTest::qWait(100);
    EXPECT_FALSE(seen.Has("lost"));
    for (const int fd : fillers) close(fd);
    close(listener);
}

TEST(ReadingFeed, AFloodOfBadPayloadsCrossesAsItsLatestReportWithTheirCount) {
    Seen seen;
    app::ReadingFeed feed(seen.Sinks(), 30);
    for (int i = 1; i <= 1000; ++i) feed.PostBadInput("payload " + std::to_string(i));
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.Has("msg:"); }, kPatienceMs));
    QTest::qWait(100);
    EXPECT_EQ(seen.events, (std::vector<std::string>{
                               "msg:payload 1000 (999 more bad lines since the last report)"}));
}

TEST(ReadingFeed, AHeightPostedBeforeALossIsShownBeforeIt) {
    Seen seen;
    app::ReadingFeed feed(seen.Sinks(), 1000);
    feed.PostHeight(5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.Has("h:5"); }, kPatienceMs));
    // Within the frame interval the next height waits in the box; the loss takes it first.
    feed.PostHeight(6);
    feed.PostLost();
    feed.PostHeight(7);
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.Has("h:7"); }, kPatienceMs));
    EXPECT_EQ(seen.events, (std::vector<std::string>{"h:5", "h:6", "lost", "h:7"}));
}

}  // namespace
