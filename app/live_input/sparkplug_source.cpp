#include "app/live_input/sparkplug_source.h"

#include "app/live_input/mqtt_source.h"
#include "app/live_input/reading_feed.h"
#include "app/live_input/reconnect_delay.h"
#include "app/live_input/sparkplug_follower.h"
#include "platform/network/mqtt_connection.h"

namespace app {

// Runs on the connection's thread only.
struct SparkplugSource::Reader {
    Reader(const SparkplugInput& input, ReadingFeed& feed)
        : name(DescribeAddress(SparkplugAddress{input.mqtt.address, input.group, input.node,
                                                input.device, input.metric})),
          follower(input.group, input.node, input.device, input.metric),
          feed(feed) {}

    void Connected() {
        if (outage) feed.PostMessage(name + ": connected again");
        outage = false;
    }

    void Down(const platform::MqttFailure& failure) {
        if (outage) return;
        outage = true;
        feed.PostMessage(name + ": " + failure.reason +
                         "; the reading is lost until the broker answers");
        feed.PostLost(FaultOfMqttFailure(failure.kind));
    }

    void Message(const std::string& topic, const std::string& payload) {
        for (const SparkplugEvent& event : follower.Take(topic, payload)) {
            switch (event.kind) {
                case SparkplugEvent::Kind::Height:
                    feed.PostHeight(MeasuredHeight{event.height, event.measuredAt, false});
                    break;
                case SparkplugEvent::Kind::Lost:
                    feed.PostMessage(name + ": " + event.text + "; the reading is lost");
                    feed.PostLost(event.fault);
                    break;
                case SparkplugEvent::Kind::BadInput: feed.PostBadInput(event.text); break;
                case SparkplugEvent::Kind::Message:
                    feed.PostMessage(name + ": " + event.text);
                    break;
            }
        }
    }

    const std::string name;
    SparkplugFollower follower;
    ReadingFeed& feed;
    bool outage = false;
    ReconnectDelays delays;
};

SparkplugSource::SparkplugSource(const SparkplugInput& input, ReadingFeed& feed)
    : reader_(std::make_shared<Reader>(input, feed)) {
    platform::MqttSettings settings;
    settings.host = input.mqtt.address.host;
    settings.port = input.mqtt.address.port;
    settings.user = input.mqtt.address.user;
    settings.password = input.mqtt.password;
    settings.tls = input.mqtt.address.tls;
    settings.caFile = input.mqtt.caFile;
    settings.topics = reader_->follower.Topics();
    // The reader outlives every call: the connection's thread holds it through these.
    settings.retryDelay = [reader = reader_](int failures) { return reader->delays.Next(failures); };
    platform::MqttEvents events;
    events.connected = [reader = reader_] { reader->Connected(); };
    events.down = [reader = reader_](const platform::MqttFailure& failure) {
        reader->Down(failure);
    };
    events.message = [reader = reader_](const std::string& topic, const std::string& payload,
                                        bool) { reader->Message(topic, payload); };
    connection_ = std::make_unique<platform::MqttConnection>(std::move(settings), std::move(events));
}

SparkplugSource::~SparkplugSource() {
    Stop();
}

void SparkplugSource::Start() {
    connection_->Start();
}

void SparkplugSource::Stop() {
    connection_->Stop();
}

}  // namespace app
