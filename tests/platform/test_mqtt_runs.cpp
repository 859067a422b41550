// Reading a flood through the MQTT connection against a real Mosquitto broker: every message
// comes, in order, but read in runs, each run told when it is over.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "platform/network/mqtt_connection.h"
#include "tests/support/mosquitto_broker.h"

namespace {

TEST(MqttRuns, AFloodIsReadInRunsEveryMessageInOrderAndEachRunToldWhenOver) {
    QTemporaryDir dir;
    MosquittoBroker broker(dir);
    // Guards what the connection's thread notes.
    std::mutex mutex;
    std::condition_variable changed;
    bool up = false;
    std::vector<std::string> payloads;
    int runs = 0;
    std::size_t toldUpTo = 0;  // messages that came before the last "caught up"

    platform::MqttSettings settings;
    settings.host = "127.0.0.1";
    settings.port = broker.Port();
    settings.topics = {"crane/hook"};
    settings.qos = 0;
    settings.retryDelay = [](int) { return std::chrono::milliseconds(50); };
    platform::MqttEvents events;
    events.connected = [&] {
        std::lock_guard lock(mutex);
        up = true;
        changed.notify_all();
    };
    events.down = [](const platform::MqttFailure&) {};
    events.message = [&](const std::string& topic, const std::string& payload, bool) {
        std::lock_guard lock(mutex);
        if (topic == "crane/hook") payloads.push_back(payload);
    };
    events.caughtUp = [&] {
        std::lock_guard lock(mutex);
        ++runs;
        toldUpTo = payloads.size();
        changed.notify_all();
    };
    platform::MqttConnection connection(std::move(settings), std::move(events));
    connection.Start();
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::milliseconds(MosquittoBroker::kPatienceMs),
                                     [&] { return up; }));
    }

    constexpr int kMessages = 2000;
    QStringList lines;
    std::vector<std::string> expected;
    for (int i = 1; i <= kMessages; ++i) {
        lines << QString::number(i);
        expected.push_back(std::to_string(i));
    }
    ASSERT_TRUE(broker.PublishLines("crane/hook", lines));
    std::unique_lock lock(mutex);
    ASSERT_TRUE(changed.wait_for(lock, std::chrono::milliseconds(MosquittoBroker::kPatienceMs),
                                 [&] { return toldUpTo == std::size_t(kMessages); }))
        << payloads.size() << " messages, the last run told after " << toldUpTo;
    EXPECT_EQ(payloads, expected);
    // Read as they pile up, not one wake-up each: a flood from one client as fast as it can
    // comes far closer together than the gathering time.
    RecordProperty("runs", runs);
    EXPECT_GE(runs, 1);
    EXPECT_LT(runs * 4, kMessages) << runs << " runs";
    lock.unlock();
    connection.Stop();
}

}  // namespace
