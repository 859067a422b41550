// Reading a flood through the MQTT connection against a real Mosquitto broker: every message
// comes, in order, but read in runs, each run told when it is over.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <string>
#include <vector>

#include "platform/network/mqtt_connection.h"
#include "tests/support/mosquitto_broker.h"

namespace {

TEST(MqttRuns, AFloodIsReadInRunsEveryMessageInOrderAndEachRunToldWhenOver) {
    QTemporaryDir dir;
    MosquittoBroker broker(dir);
    // The connection's thread notes into these; the test thread reads the counts as they go
    // (atomics: its locks go unseen by ThreadSanitizer once it has started a QProcess) and
    // the payloads only once the connection has stopped.
    std::atomic<bool> up{false};
    std::atomic<int> runs{0};
    std::atomic<std::size_t> toldUpTo{0};  // messages that came before the last "caught up"
    std::vector<std::string> payloads;

    platform::MqttSettings settings;
    settings.host = "127.0.0.1";
    settings.port = broker.Port();
    settings.topics = {"crane/hook"};
    settings.qos = 0;
    settings.retryDelay = [](int) { return std::chrono::milliseconds(50); };
    platform::MqttEvents events;
    events.connected = [&] { up = true; };
    events.down = [](const platform::MqttFailure&) {};
    events.message = [&](const std::string& topic, const std::string& payload, bool) {
        if (topic == "crane/hook") payloads.push_back(payload);
    };
    events.caughtUp = [&] {
        ++runs;
        toldUpTo = payloads.size();
    };
    platform::MqttConnection connection(std::move(settings), std::move(events));
    connection.Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return up.load(); }, MosquittoBroker::kPatienceMs));

    constexpr int kMessages = 2000;
    QStringList lines;
    std::vector<std::string> expected;
    for (int i = 1; i <= kMessages; ++i) {
        lines << QString::number(i);
        expected.push_back(std::to_string(i));
    }
    ASSERT_TRUE(broker.PublishLines("crane/hook", lines));
    const bool allTold = QTest::qWaitFor([&] { return toldUpTo == std::size_t(kMessages); },
                                         MosquittoBroker::kPatienceMs);
    connection.Stop();
    ASSERT_TRUE(allTold) << "the last run told after " << toldUpTo << " messages";
    EXPECT_EQ(payloads, expected);
    // Read as they pile up, not one wake-up each: a flood from one client as fast as it can
    // comes far closer together than the gathering time.
    RecordProperty("runs", runs);
    EXPECT_GE(runs, 1);
    EXPECT_LT(runs * 4, kMessages) << runs << " runs";
}

}  // namespace
