// The MQTT connection against a port where nobody listens, in the clear and over TLS: the
// refusal is told as such, at once, and the thread waits quietly for its next attempt
// instead of waiting out the time a broker has to answer.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "platform/network/mqtt_connection.h"
#include "tests/support/free_port.h"

TEST(MqttConnection, ARefusedConnectIsToldAtOnceInTheClearAndOverTls) {
    for (const bool tls : {false, true}) {
        SCOPED_TRACE(tls ? "TLS" : "in the clear");
        std::mutex mutex;  // guards reasons: told on the connection's thread
        std::condition_variable told;
        std::vector<std::string> reasons;
        platform::MqttSettings settings;
        settings.host = "127.0.0.1";
        settings.port = FreePort();
        settings.tls = tls;
        settings.topics = {"crane/hook"};
        // Long enough that only the first attempt falls inside the test.
        settings.retryDelay = [](int) { return std::chrono::milliseconds(60000); };
        platform::MqttEvents events;
        events.connected = [] {};
        std::vector<platform::MqttFailureKind> kinds;
        events.down = [&](const platform::MqttFailure& failure) {
            {
                std::lock_guard lock(mutex);
                reasons.push_back(failure.reason);
                kinds.push_back(failure.kind);
            }
            told.notify_all();
        };
        events.message = [](const std::string&, const std::string&, bool) {};
        platform::MqttConnection connection(std::move(settings), std::move(events));
        connection.Start();
        std::unique_lock lock(mutex);
        // Not a speed measurement: a refusal missed would be told only after the 10 s that a
        // broker has to answer, as "no answer".
        ASSERT_TRUE(told.wait_for(lock, std::chrono::seconds(8), [&] { return !reasons.empty(); }));
        EXPECT_NE(reasons.front().find("refused"), std::string::npos) << reasons.front();
        EXPECT_EQ(kinds.front(), platform::MqttFailureKind::Refused) << reasons.front();
        lock.unlock();
        connection.Stop();
    }
}
