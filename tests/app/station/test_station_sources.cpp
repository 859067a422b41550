// Which hoists of a station share a source: topics on one broker session share one
// connection; another user, port, TLS, password or a Modbus register runs alone.
#include <gtest/gtest.h>

#include <vector>

#include "app/live_input/mqtt_source.h"
#include "app/station/station_sources.h"

namespace {

app::NetworkInput Mqtt(const char* host, const char* topic, const char* user = "",
                       int port = 1883, bool tls = false) {
    app::MqttInput input;
    input.address.host = host;
    input.address.topic = topic;
    input.address.user = user;
    input.address.port = port;
    input.address.tls = tls;
    return input;
}

TEST(StationSources, TopicsOnOneBrokerSessionShareOneConnection) {
    app::ModbusInput modbus;
    modbus.address.host = "broker";
    const app::NetworkInput inputs[] = {
        Mqtt("broker", "crane/7/main"),            // 0
        Mqtt("broker", "crane/7/aux"),             // 1: shares with 0
        Mqtt("broker", "crane/7/main", "cab7"),    // 2: another user
        Mqtt("broker", "crane/7/trolley", "cab7"), // 3: shares with 2
        Mqtt("broker", "crane/7/x", "", 1884),     // 4: another port
        Mqtt("broker", "crane/7/y", "", 1883, true),  // 5: TLS
        modbus,                                     // 6: a register runs alone
        Mqtt("other", "crane/7/main"),             // 7: another broker
    };
    std::vector<const app::NetworkInput*> pointers;
    for (const auto& input : inputs) pointers.push_back(&input);
    pointers.insert(pointers.begin() + 2, nullptr);  // a hoist fed by a pipe: in no group
    const std::vector<std::vector<std::size_t>> expected = {
        {0, 1}, {3, 4}, {5}, {6}, {7}, {8}};
    EXPECT_EQ(app::SourceGroups(pointers), expected);

    // A password of its own (from another file) is another session.
    app::MqttInput a = std::get<app::MqttInput>(Mqtt("broker", "t", "cab7"));
    app::MqttInput b = a;
    a.password = "one";
    b.password = "two";
    EXPECT_FALSE(app::SameBrokerSession(a, b));
    b.password = "one";
    EXPECT_TRUE(app::SameBrokerSession(a, b));
    b.caFile = "/etc/ca.pem";
    EXPECT_FALSE(app::SameBrokerSession(a, b));
}

}  // namespace
