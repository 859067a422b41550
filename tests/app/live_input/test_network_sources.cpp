// Network sources through their threads, against a real Mosquitto broker started here on a
// free port: heights reach the feed's target on the UI thread, a burst coalesced; the
// broker's death loses the reading once; Stop returns at once even inside a connect that
// nobody answers. The feed's own ordering: a height posted before a loss never lands after it.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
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
        return {[this](double h) { events.push_back("h:" + std::to_string(int(h))); },
                [this] { events.push_back("lost"); },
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
    explicit Broker(const QTemporaryDir& dir) : port_(FreePort()) {
        const QString config = dir.filePath(QString("broker-%1.conf").arg(port_));
        QFile file(config);
        file.open(QIODevice::WriteOnly);
        file.write(QString("listener %1 127.0.0.1\nallow_anonymous true\npersistence false\n"
                           "user %2\n")
                       .arg(port_)
                       .arg(qEnvironmentVariable("USER", "root"))
                       .toUtf8());
        file.close();
        process_.start("mosquitto", {"-c", config});
        Restart();
    }
    ~Broker() { Kill(); }
    void Kill() {
        process_.kill();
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
    bool Publish(const QString& topic, const QString& payload) const {
        QProcess pub;
        pub.start("mosquitto_pub", {"-h", "127.0.0.1", "-p", QString::number(port_), "-q", "1",
                                    "-t", topic, "-m", payload});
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.Has("h:17"); }, kPatienceMs));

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
