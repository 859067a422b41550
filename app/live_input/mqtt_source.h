// Heights from an MQTT topic. The subscription runs on a thread of its own (the platform's
// MQTT connection); what it receives is read here on that thread and posted to the feed, a
// run of messages read in one go as its latest good height:
//   - a good payload is the next height; a retained one is the broker's last height, of
//     unknown age unless its payload gives its time: shown stale ("age unknown"), and never
//     over a newer height this run has shown (after a reconnect the broker hands it again);
//   - a bad payload is reported with its topic, and the hook stays; those of one run are
//     counted, and only the latest is described;
//   - a failed connect, a lost connection or a refused subscription loses the reading at once
//     with its fault; the reason is told once per outage, and the connection is tried again after the reconnect delay;
//   - with an availability topic, "offline" loses the reading and heights are ignored until
//     "online" comes.
// Several subscriptions on one broker share one connection: each topic's payloads reach the
// feed of the subscription that named it, and the connection's news reaches every feed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/live_input/feed_fault.h"
#include "app/live_input/network_input.h"

namespace platform {
class MqttConnection;
enum class MqttFailureKind;
}

namespace app {

// What a failure of the broker's connection means under the gauge.
FeedFault FaultOfMqttFailure(platform::MqttFailureKind kind);

class MqttSource : public NetworkSource {
public:
    MqttSource(const MqttInput& input, ReadingFeed& feed);

    struct Subscription {
        MqttInput input;
        ReadingFeed* feed = nullptr;  // outlives the source
    };
    // One connection for every subscription, made with the first one's broker, user,
    // password, TLS and CA file (SameBrokerSession tells which inputs may share).
    explicit MqttSource(const std::vector<Subscription>& subscriptions);
    ~MqttSource() override;

    void Start() override;
    void Stop() override;

private:
    struct Reader;
    std::vector<std::shared_ptr<Reader>> readers_;  // used on the connection's thread
    std::unique_ptr<platform::MqttConnection> connection_;
};

// Whether two inputs may share one connection: the same broker, port, user, password, TLS
// and CA file.
bool SameBrokerSession(const MqttInput& a, const MqttInput& b);

}  // namespace app
