// A subscription to an MQTT broker through libmosquitto, kept up on a thread of its own:
// connect (TCP, or TLS with the broker's certificate verified), subscribe to the topics, hand
// over every message, and after a failure, a lost connection or a connect left unanswered for
// 10 s, try again after the delay the caller chooses. Nothing here runs on the caller's
// thread.
//
// Messages are read as they come; while they come faster than kGatherTime apart, the socket is
// read once per kGatherTime instead, every message waiting at once, and the caller is told when
// each such run of messages is over: a flood costs a wake-up per run, not one per message.
//
// Stop returns at once in every state. The thread waits in poll() on its socket (the TCP
// connect included, which runs without blocking), on the broker's name lookup (which runs on
// a thread of its own that nobody waits for, see NameLookup) and on a wake-up descriptor, so
// Stop ends it within milliseconds. Over TLS the library must have the host's name (for the
// certificate check and the server name it sends), and looks it up once more itself, blocking;
// if Stop comes while the thread is there, Stop leaves it behind: it ends by itself when the
// lookup returns, tells nobody anything, and everything it uses stays alive until then, the
// process's end included.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/network/name_lookup.h"

namespace platform {

// A message to publish (QoS 1).
struct MqttMessage {
    std::string topic;
    std::string payload;
    bool retain = false;
};

struct MqttSettings {
    std::string host;
    int port = 1883;
    std::string user;                     // empty: connect without a user name
    std::optional<std::string> password;  // only with a user
    bool tls = false;
    std::optional<std::string> caFile;  // TLS: the CA certificates; the system's store if unset
    std::vector<std::string> topics;    // subscribed on every connection
    int qos = 1;                        // of the subscriptions
    int keepaliveSeconds = 10;
    // The wait before the next attempt, after `failures` attempts or connections in a row
    // that failed (1 for the first).
    std::function<std::chrono::milliseconds(int failures)> retryDelay;
    // How the broker's host is looked up: the system's resolver; tests give one that hangs.
    LookupFunction lookup = ResolveHost;
    // What the broker publishes for us if the connection ends without a goodbye.
    std::optional<MqttMessage> will;
};

// What kind of failure ended an attempt or a connection, for whoever names it to a user.
enum class MqttFailureKind {
    Other,
    ConnectionLost,
    Refused,       // nobody listens at the broker's port
    HostNotFound,  // the broker's name has no address
    NoAnswer,      // the broker did not answer in time
    NotAuthorised,  // the broker refused our user name or password
    CertificateUntrusted,  // TLS: no trusted CA vouches for the broker's certificate
    CertificateNameMismatch,  // TLS: the certificate is for another host
    CertificateExpired,       // TLS: the certificate's time is over (or not yet begun)
    SubscriptionRefused,      // the broker answered a subscription with failure (0x80)
};

struct MqttFailure {
    MqttFailureKind kind = MqttFailureKind::Other;
    std::string reason;  // in words, for a report
};

// Called on the connection's thread, never after Stop has returned.
struct MqttEvents {
    std::function<void()> connected;  // the broker accepted us; the topics are subscribed
    // Connecting failed, the connection was lost, or a subscription was refused (the
    // connection is then closed); says why. Another attempt follows after the retry delay.
    std::function<void(const MqttFailure& failure)> down;
    std::function<void(const std::string& topic, const std::string& payload, bool retained)>
        message;
    // After the last message of those read in one go; may be empty.
    std::function<void()> caughtUp;
};

// How long the socket is left to fill while messages come faster than this apart: the most a
// message of a flood waits before it is read.
inline constexpr std::chrono::milliseconds kGatherTime{2};

class MqttConnection {
public:
    MqttConnection(MqttSettings settings, MqttEvents events);
    ~MqttConnection();
    MqttConnection(const MqttConnection&) = delete;
    MqttConnection& operator=(const MqttConnection&) = delete;

    // Starts the thread; once.
    void Start();
    // No event comes after this returns. Safe to call more than once and before Start.
    void Stop();
    // Publishes `message` from the connection's thread, now if connected, else once the
    // broker has accepted the next connection. Only the latest message of each topic is
    // kept: a topic's state, not its history. A retained topic's latest message is published
    // again on every new connection (a broker that restarted without persistence has lost
    // it). Any thread; never waits for the network.
    void Publish(MqttMessage message);

    struct Shared;

private:
    MqttSettings settings_;
    std::shared_ptr<Shared> shared_;
    bool started_ = false;
};

}  // namespace platform
