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
          topic(input.address.topic),
          jsonField(input.jsonField),
          jsonTime(input.jsonTime),
          availabilityTopic(input.availabilityTopic),
          feed(feed) {}

    // Whether a payload on `received` is this subscription's.
    bool Follows(const std::string& received) const {
        return received == topic || (availabilityTopic && received == *availabilityTopic);
    }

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
        feed.PostLost(FaultOfMqttFailure(failure.kind));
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

    std::chrono::milliseconds RetryDelay(int failures) { return delays.Next(failures); }

    const std::string name;
    const std::string topic;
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
    : MqttSource(std::vector<Subscription>{{input, &feed}}) {}

MqttSource::MqttSource(const std::vector<Subscription>& subscriptions) {
    platform::MqttSettings settings;
    const MqttInput& first = subscriptions.front().input;
    settings.host = first.address.host;
    settings.port = first.address.port;
    settings.user = first.address.user;
    settings.password = first.password;
    settings.tls = first.address.tls;
    settings.caFile = first.caFile;
    // QoS 0: a gauge shows the latest height. With a clean session, QoS 1 would make nothing
    // surer than the TCP connection already does (what is unacknowledged when it drops is
    // dropped with the session), but it would hold newer heights back at the broker behind
    // older ones still unacknowledged, and make the broker queue old ones for a slow reader.
    settings.qos = 0;
    const auto subscribe = [&settings](const std::string& topic) {
        if (std::find(settings.topics.begin(), settings.topics.end(), topic) ==
            settings.topics.end())
            settings.topics.push_back(topic);
    };
    // The availability topics first: their retained words arrive before the retained heights.
    for (const Subscription& subscription : subscriptions)
        if (subscription.input.availabilityTopic) subscribe(*subscription.input.availabilityTopic);
    for (const Subscription& subscription : subscriptions) {
        subscribe(subscription.input.address.topic);
        readers_.push_back(std::make_shared<Reader>(subscription.input, *subscription.feed));
    }
    // The readers outlive every call: the connection's thread holds them through these.
    settings.retryDelay = [reader = readers_.front()](int failures) {
        return reader->RetryDelay(failures);
    };
    platform::MqttEvents events;
    events.connected = [readers = readers_] {
        for (const auto& reader : readers) reader->Connected();
    };
    events.down = [readers = readers_](const platform::MqttFailure& failure) {
        for (const auto& reader : readers) reader->Down(failure);
    };
    events.message = [readers = readers_](const std::string& topic, const std::string& payload,
                                          bool retained) {
        for (const auto& reader : readers)
            if (reader->Follows(topic)) reader->Message(topic, payload, retained);
    };
    events.caughtUp = [readers = readers_] {
        for (const auto& reader : readers) reader->HandOver();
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

bool SameBrokerSession(const MqttInput& a, const MqttInput& b) {
    return a.address.tls == b.address.tls && a.address.user == b.address.user &&
           a.address.host == b.address.host && a.address.port == b.address.port &&
           a.password == b.password && a.caFile == b.caFile;
}

}  // namespace app
