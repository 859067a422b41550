#include "app/live_input/mqtt_source.h"

#include "app/live_input/mqtt_payload.h"
#include "app/live_input/reading_feed.h"
#include "app/live_input/reconnect_delay.h"
#include "platform/network/mqtt_connection.h"

namespace app {

// What the connection's events mean; runs on the connection's thread only.
struct MqttSource::Reader {
    Reader(const MqttInput& input, ReadingFeed& feed)
        : name(DescribeAddress(input.address)),
          jsonField(input.jsonField),
          availabilityTopic(input.availabilityTopic),
          feed(feed) {}

    void Connected() {
        if (outage) feed.PostMessage(name + ": connected again");
        outage = false;
    }

    void Down(const std::string& reason) {
        if (outage) return;
        outage = true;
        feed.PostMessage(name + ": " + reason + "; the reading is lost until the broker answers");
        feed.PostLost();
    }

    void Message(const std::string& topic, const std::string& payload) {
        if (availabilityTopic && topic == *availabilityTopic) {
            const Availability said = ReadAvailability(payload);
            if (said == Availability::Unknown) {
                feed.PostBadInput(topic + ": bad availability payload (online or offline): " +
                                  QuotedPayload(payload));
            } else if (said == Availability::Offline && available) {
                available = false;
                feed.PostMessage(name + ": the publisher says it is offline; the reading is lost");
                feed.PostLost();
            } else if (said == Availability::Online) {
                available = true;
            }
            return;
        }
        const PayloadReading reading = ReadHeightPayload(payload, jsonField);
        if (!reading.height)
            feed.PostBadInput(topic + ": bad payload, " + reading.problem);
        else if (available)
            feed.PostHeight(*reading.height);
    }

    std::chrono::milliseconds RetryDelay(int failures) { return delays.Next(failures); }

    const std::string name;
    const std::optional<std::string> jsonField;
    const std::optional<std::string> availabilityTopic;
    ReadingFeed& feed;
    bool outage = false;    // since the last failure, no connection has been accepted
    bool available = true;  // the publisher has not said it is offline
    ReconnectDelays delays;
};

MqttSource::MqttSource(const MqttInput& input, ReadingFeed& feed)
    : reader_(std::make_shared<Reader>(input, feed)) {
    platform::MqttSettings settings;
    settings.host = input.address.host;
    settings.port = input.address.port;
    settings.user = input.address.user;
    settings.password = input.password;
    settings.tls = input.address.tls;
    settings.caFile = input.caFile;
    // The availability topic first: its retained word arrives before the retained height.
    if (input.availabilityTopic) settings.topics.push_back(*input.availabilityTopic);
    settings.topics.push_back(input.address.topic);
    // The reader outlives every call: the connection's thread holds it through these.
    settings.retryDelay = [reader = reader_](int failures) { return reader->RetryDelay(failures); };
    platform::MqttEvents events;
    events.connected = [reader = reader_] { reader->Connected(); };
    events.down = [reader = reader_](const std::string& reason) { reader->Down(reason); };
    events.message = [reader = reader_](const std::string& topic, const std::string& payload,
                                        bool) { reader->Message(topic, payload); };
    connection_ = std::make_unique<platform::MqttConnection>(std::move(settings), std::move(events));
}

MqttSource::~MqttSource() {
    Stop();
}

void MqttSource::Start() {
    connection_->Start();
}

void MqttSource::Stop() {
    connection_->Stop();
}

}  // namespace app
