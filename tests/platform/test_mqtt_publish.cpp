// Publishing through the MQTT connection against a real Mosquitto broker: only a topic's
// latest message goes out, a retained one again after the broker has come back without it,
// and the will is the goodbye when the connection is stopped.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <condition_variable>
#include <mutex>

#include "platform/network/mqtt_connection.h"
#include "tests/support/mosquitto_broker.h"

namespace {

constexpr int kPatienceMs = MosquittoBroker::kPatienceMs;

// Waits until the broker retains `expected` on `topic`.
bool ComesToRetain(const MosquittoBroker& broker, const QString& topic,
                   const QByteArray& expected) {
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
    MosquittoBroker broker(dir);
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
