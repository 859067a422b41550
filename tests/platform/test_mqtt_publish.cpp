// Publishing through the MQTT connection against a real Mosquitto broker: only a topic's
// latest message goes out, a retained one again after the broker has come back without it,
// and the will is the goodbye when the connection is stopped.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <condition_variable>
#include <mutex>

#include "platform/network/mqtt_connection.h"
#include "tests/support/free_port.h"

namespace {

constexpr int kPatienceMs = 20000;

class Broker {
public:
    explicit Broker(const QTemporaryDir& dir) : port_(FreePort()) {
        const QString config = dir.filePath("broker.conf");
        QFile file(config);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // Started as root, the broker would become the user "mosquitto" otherwise.
        file.write(QString("listener %1 127.0.0.1\nallow_anonymous true\npersistence false\n"
                           "user %2\n")
                       .arg(port_)
                       .arg(QString::fromLocal8Bit(getpwuid(getuid())->pw_name))
                       .toUtf8());
        file.close();
        process_.setProgram("mosquitto");
        process_.setArguments({"-c", config});
        Start();
    }
    ~Broker() { Kill(); }
    // Starts it afresh, remembering nothing (no persistence): retained messages are gone.
    void Start() {
        process_.start();
        EXPECT_TRUE(process_.waitForStarted());
        QElapsedTimer waited;
        waited.start();
        while (!Retained("liftview/probe") && waited.elapsed() < kPatienceMs) QTest::qWait(50);
    }
    void Kill() {
        process_.kill();
        process_.waitForFinished();
    }
    // The message retained on `topic`: empty when there is none; nothing when the broker
    // did not answer.
    std::optional<QByteArray> Retained(const QString& topic) const {
        QProcess sub;
        sub.start("mosquitto_sub", {"-h", "127.0.0.1", "-p", QString::number(port_), "-t", topic,
                                    "-C", "1", "-W", "1"});
        if (!sub.waitForFinished(kPatienceMs)) return std::nullopt;
        // mosquitto_sub ends with 27 when its wait (-W) ran out with nothing retained.
        if (sub.exitCode() != 0 && sub.exitCode() != 27) return std::nullopt;
        return sub.readAllStandardOutput().trimmed();
    }
    int Port() const { return port_; }

private:
    int port_;
    QProcess process_;
};

// Waits until the broker retains `expected` on `topic`.
bool ComesToRetain(const Broker& broker, const QString& topic, const QByteArray& expected) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kPatienceMs) {
        if (broker.Retained(topic) == expected) return true;
        QTest::qWait(50);
    }
    return false;
}

TEST(MqttPublish, TheLatestOfATopicGoesOutAgainAfterTheBrokerForgotItAndTheWillIsTheGoodbye) {
    QTemporaryDir dir;
    Broker broker(dir);
    std::mutex mutex;  // guards connects: counted on the connection's thread
    std::condition_variable connected;
    int connects = 0;

    platform::MqttSettings settings;
    settings.host = "127.0.0.1";
    settings.port = broker.Port();
    settings.retryDelay = [](int) { return std::chrono::milliseconds(50); };
    settings.will = platform::MqttMessage{"crane/alarm", "offline", true};
    platform::MqttEvents events;
    events.connected = [&] {
        {
            std::lock_guard lock(mutex);
            ++connects;
        }
        connected.notify_all();
    };
    events.down = [](const platform::MqttFailure&) {};
    events.message = [](const std::string&, const std::string&, bool) {};
    platform::MqttConnection connection(std::move(settings), std::move(events));

    // Before the connection: only the latest of each topic is kept.
    connection.Publish({"crane/alarm", "first", true});
    connection.Publish({"crane/alarm", "second", true});
    connection.Publish({"crane/note", "passing", false});
    connection.Start();
    EXPECT_TRUE(ComesToRetain(broker, "crane/alarm", "second"));
    EXPECT_EQ(broker.Retained("crane/note"), QByteArray());  // not retained: gone by now

    connection.Publish({"crane/alarm", "third", true});
    EXPECT_TRUE(ComesToRetain(broker, "crane/alarm", "third"));

    // A broker back without its retained messages hears the latest again.
    broker.Kill();
    broker.Start();
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(connected.wait_for(lock, std::chrono::milliseconds(kPatienceMs),
                                       [&] { return connects >= 2; }));
    }
    EXPECT_TRUE(ComesToRetain(broker, "crane/alarm", "third"));

    connection.Stop();
    EXPECT_TRUE(ComesToRetain(broker, "crane/alarm", "offline"));
}

}  // namespace
