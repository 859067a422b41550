#include "app/live_input/mqtt_source.h"

#include "app/live_input/mqtt_payload.h"
#include "app/live_input/reading_feed.h"
#include "app/live_input/reconnect_delay.h"
#include "platform/network/mqtt_connection.h"

#include <algorithm>
#include <chrono>

namespace app {

FeedFault FaultOfMqttFailure(platform::MqttFailureKind kind) {
    using platform::MqttFailureKind;
    switch (kind) {
        case MqttFailureKind::Other: return {FaultKind::Other};
        case MqttFailureKind::ConnectionLost: return {FaultKind::ConnectionLost};
        case MqttFailureKind::Refused: return {FaultKind::Refused};
        case MqttFailureKind::HostNotFound: return {FaultKind::HostNotFound};
        case MqttFailureKind::NoAnswer: return {FaultKind::NoAnswer};
        case MqttFailureKind::NotAuthorised: return {FaultKind::NotAuthorised};
        case MqttFailureKind::CertificateUntrusted: return {FaultKind::CertificateUntrusted};
        case MqttFailureKind::CertificateNameMismatch:
            return {FaultKind::CertificateNameMismatch};
        case MqttFailureKind::CertificateExpired: return {FaultKind::CertificateExpired};
        case MqttFailureKind::SubscriptionRefused: return {FaultKind::SubscriptionRefused};
    }
    return {FaultKind::Other};
}

// What the connection's events mean; runs on the connection's thread only.
struct MqttSource::Reader {
    Reader(const MqttInput& input, ReadingFeed& feed)
        : name(DescribeAddress(input.address)),
          jsonField(input.jsonField),
          jsonTime(input.jsonTime),
          availabilityTopic(input.availabilityTopic),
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

    void Message(const std::string& topic, const std::string& payload, bool retained) {
        if (availabilityTopic && topic == *availabilityTopic) {
            const Availability said = ReadAvailability(payload);
            if (said == Availability::Unknown) {
                feed.PostBadInput(topic + ": bad availability payload (online or offline): " +
                                  QuotedPayload(payload));
            } else if (said == Availability::Offline && available) {
                available = false;
                feed.PostMessage(name + ": the publisher says it is offline; the reading is lost");
                feed.PostLost({FaultKind::PublisherOffline});
            } else if (said == Availability::Online) {
                available = true;
            }
            return;
        }
        const PayloadReading reading = ReadHeightPayload(payload, jsonField, jsonTime);
        if (!reading.height) {
            feed.PostBadInput(topic + ": bad payload, " + reading.problem);
            return;
        }
        if (!available) return;
        MeasuredHeight height{*reading.height, reading.measuredAt, false};
        if (retained) {
            // The broker's last height, handed to every new subscription (after a reconnect
            // too): it may be older than what this run has shown already.
            if (reading.measuredAt ? newest && *reading.measuredAt <= *newest
                                   : newest.has_value())
                return;
            height.ageUnknown = !reading.measuredAt;
        }
        if (!height.ageUnknown)
            newest = std::max(newest.value_or(std::chrono::system_clock::time_point::min()),
                              reading.measuredAt.value_or(std::chrono::system_clock::now()));
        feed.PostHeight(height);
    }

    std::chrono::milliseconds RetryDelay(int failures) { return delays.Next(failures); }

    const std::string name;
    const std::optional<std::string> jsonField;
    const std::optional<std::string> jsonTime;
    const std::optional<std::string> availabilityTopic;
    ReadingFeed& feed;
    bool outage = false;    // since the last failure, no connection has been accepted
    bool available = true;  // the publisher has not said it is offline
    // When the newest height shown in this run was measured (or arrived, without a time).
    std::optional<std::chrono::system_clock::time_point> newest;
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
    events.down = [reader = reader_](const platform::MqttFailure& failure) {
        reader->Down(failure);
    };
    events.message = [reader = reader_](const std::string& topic, const std::string& payload,
                                        bool retained) {
        reader->Message(topic, payload, retained);
    };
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
