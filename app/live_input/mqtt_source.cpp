#include "app/live_input/mqtt_source.h"

#include "app/live_input/mqtt_payload.h"
#include "app/live_input/reading_feed.h"
#include "app/live_input/reconnect_delay.h"
#include "platform/network/mqtt_connection.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace app {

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
        HandOver();
        if (outage) return;
        outage = true;
        feed.PostMessage(name + ": " + failure.reason +
                         "; the reading is lost until the broker answers");
        feed.PostLost({FaultOf(failure.kind)});
    }

    void Message(const std::string& topic, const std::string& payload, bool retained) {
        if (availabilityTopic && topic == *availabilityTopic) {
            // What came before it goes first: "offline" after a height loses the reading.
            HandOver();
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
        const PayloadCheck check = CheckHeightPayload(payload, jsonField, jsonTime);
        if (!check.height) {
            // Counted; only the latest of a run is described, when the run is over.
            ++badPayloads;
            badTopic = topic;
            badProblem = check.problem;
            badStart.assign(payload, 0, kQuotedPayloadBytes + 1);
            return;
        }
        if (!available) return;
        MeasuredHeight height{*check.height, check.measuredAt, false};
        if (retained) {
            // The broker's last height, handed to every new subscription (after a reconnect
            // too): it may be older than what this run has shown already.
            if (check.measuredAt ? newest && *check.measuredAt <= *newest : newest.has_value())
                return;
            height.ageUnknown = !check.measuredAt;
        }
        if (!height.ageUnknown)
            newest = std::max(newest.value_or(std::chrono::system_clock::time_point::min()),
                              check.measuredAt.value_or(std::chrono::system_clock::now()));
        latest = height;
    }

    // A run of messages is over: its latest good height goes to the feed, and its bad
    // payloads as one report of the latest with their count.
    void HandOver() {
        if (badPayloads > 0) {
            feed.PostBadInput(
                badTopic + ": bad payload, " +
                    DescribeBadPayload(badProblem, badStart, jsonField, jsonTime),
                badPayloads - 1);
            badPayloads = 0;
        }
        if (latest) feed.PostHeight(*std::exchange(latest, std::nullopt));
    }

    static FeedFault FaultOf(platform::MqttFailureKind kind) {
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
    // Of the run of messages being read: its latest good height, and its bad payloads
    // (how many, and the latest one's topic, problem and start).
    std::optional<MeasuredHeight> latest;
    std::uint64_t badPayloads = 0;
    std::string badTopic;
    PayloadProblem badProblem = PayloadProblem::None;
    std::string badStart;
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
    // QoS 0: a gauge shows the latest height. With a clean session, QoS 1 would make nothing
    // surer than the TCP connection already does (what is unacknowledged when it drops is
    // dropped with the session), but it would hold newer heights back at the broker behind
    // older ones still unacknowledged, and make the broker queue old ones for a slow reader.
    settings.qos = 0;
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
    events.caughtUp = [reader = reader_] { reader->HandOver(); };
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
