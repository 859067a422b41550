// Heights from a Sparkplug B metric over MQTT: the edge node's messages are followed on the
// connection's thread (see SparkplugFollower for what each one means) and posted to the feed.
// The broker's connection fails and comes back as an MQTT topic's does: lost at once with its
// fault, told once per outage, tried again after the reconnect delay.
#pragma once

#include <memory>

#include "app/live_input/network_input.h"

namespace platform {
class MqttConnection;
}

namespace app {

class SparkplugSource : public NetworkSource {
public:
    SparkplugSource(const SparkplugInput& input, ReadingFeed& feed);
    ~SparkplugSource() override;

    void Start() override;
    void Stop() override;

private:
    struct Reader;
    std::shared_ptr<Reader> reader_;  // used on the connection's thread
    std::unique_ptr<platform::MqttConnection> connection_;
};

}  // namespace app
