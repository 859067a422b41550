#include "platform/network/mqtt_connection.h"

#include <fcntl.h>
#include <mosquitto.h>
#include <openssl/crypto.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "platform/threads/thread_name.h"

namespace platform {

// What the caller and the connection's thread share; it lives as long as either of them, so
// a thread left behind inside a connect still finds it when the call returns.
struct MqttConnection::Shared {
    // Guards stopping, finished and every call of an event: Stop sets stopping under it, so
    // no event runs after Stop has returned.
    std::mutex mutex;
    std::condition_variable ended;  // finished became true
    bool stopping = false;
    bool finished = false;
    MqttEvents events;
    // Written by Stop, watched by the thread beside its socket: the thread's only wake-up
    // besides the network and its own timers.
    int wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    std::thread thread;

    // Guards the outbox between Publish (any thread) and the connection's thread, which
    // takes what is due; never held while calling the library.
    std::mutex outboxMutex;
    std::map<std::string, MqttMessage> latest;  // by topic; the latest message of each
    std::set<std::string> due;                  // topics whose latest is not yet published
    // Written by Publish, watched by the thread beside its socket while it is connected.
    int outboxFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);

    ~Shared() {
        if (wakeFd >= 0) close(wakeFd);
        if (outboxFd >= 0) close(outboxFd);
    }

    template <class F>
    void Tell(F call) {
        std::lock_guard lock(mutex);
        if (!stopping) call(events);
    }
    bool Stopping() {
        std::lock_guard lock(mutex);
        return stopping;
    }
};

namespace {

// How long Stop waits for the thread to notice it; longer only inside the library's own
// lookup of a TLS broker's name.
constexpr auto kStopPatience = std::chrono::milliseconds(50);
// How long a broker may take to answer a connect (TCP, TLS and MQTT) before we give up on it.
constexpr auto kAnswerPatience = std::chrono::seconds(10);
// The most packets read in one go, so that Stop and the outbox are looked at in a long flood.
constexpr int kPacketsInOneGo = 1000;

bool TcpConnected(int fd) {
    sockaddr_storage peer{};
    socklen_t size = sizeof peer;
    return getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &size) == 0;
}

MqttFailureKind KindOfErrno(int error) {
    switch (error) {
        case ECONNREFUSED: return MqttFailureKind::Refused;
        case ETIMEDOUT:
        case EHOSTUNREACH:
        case ENETUNREACH: return MqttFailureKind::NoAnswer;
        case ECONNRESET:
        case EPIPE: return MqttFailureKind::ConnectionLost;
        default: return MqttFailureKind::Other;
    }
}

// Why a socket hung up: its pending error, if the library has not taken it already.
MqttFailure HangUpReason(int fd) {
    int error = 0;
    socklen_t size = sizeof error;
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error != 0)
        return {KindOfErrno(error), std::strerror(error)};
    return TcpConnected(fd) ? MqttFailure{MqttFailureKind::ConnectionLost, "the connection was lost"}
                            : MqttFailure{MqttFailureKind::Refused, "the connection was refused"};
}

// What a failed certificate check means, from OpenSSL's verdict on the chain.
MqttFailure CertificateFailure(long verdict) {
    switch (verdict) {
        case X509_V_ERR_CERT_HAS_EXPIRED:
        case X509_V_ERR_CERT_NOT_YET_VALID:
            return {MqttFailureKind::CertificateExpired,
                    std::string("TLS: the broker's certificate is out of its time: ") +
                        X509_verify_cert_error_string(verdict)};
        case X509_V_ERR_HOSTNAME_MISMATCH:
            return {MqttFailureKind::CertificateNameMismatch,
                    "TLS: the broker's certificate does not name this host"};
        default:
            return {MqttFailureKind::CertificateUntrusted,
                    std::string("TLS: the broker's certificate is not trusted: ") +
                        X509_verify_cert_error_string(verdict)};
    }
}

// The library's messages end with a full stop; ours go on after them.
std::string WithoutFullStop(const char* text) {
    std::string message = text ? text : "";
    while (!message.empty() && message.back() == '.') message.pop_back();
    return message;
}

void InitLibraryOnce() {
    static std::once_flag once;
    // The library stays initialised for the life of the process, and OpenSSL beneath it is
    // not torn down at exit: a thread left inside the library's own lookup of a TLS broker's
    // name goes on into both when the lookup returns, perhaps while the process ends. The
    // first initialisation of OpenSSL decides, so it comes before the library's.
    std::call_once(once, [] {
        OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
        mosquitto_lib_init();
    });
}

// One thread's connection: the library's handle and what its callbacks learn.
class Session {
public:
    Session(MqttSettings settings, std::shared_ptr<MqttConnection::Shared> shared)
        : settings_(std::move(settings)), shared_(std::move(shared)) {}
    ~Session() {
        if (mosq_) mosquitto_destroy(mosq_);
    }

    void Run() {
        NameThisThread("mqtt");
        InitLibraryOnce();
        if (!Create()) return;
        int failures = 0;
        while (!shared_->Stopping()) {
            failure_ = {};
            lastError_.clear();
            verdict_ = X509_V_OK;
            nameMismatch_ = false;
            const std::optional<std::string> address = Lookup();
            if (shared_->Stopping()) break;
            const bool wasUp = address && Connect(*address) && Serve();
            if (shared_->Stopping()) break;
            failures = wasUp ? 1 : failures + 1;
            MqttFailure why = failure_;
            if (why.reason.empty()) why.reason = "no reason given";
            shared_->Tell([&](MqttEvents& events) { events.down(why); });
            if (!Sleep(settings_.retryDelay(failures))) break;
        }
    }

private:
    bool Create() {
        mosq_ = mosquitto_new(nullptr, true, this);
        if (!mosq_) {
            const MqttFailure why{MqttFailureKind::Other,
                                  std::string("cannot make an MQTT client: ") + std::strerror(errno)};
            shared_->Tell([&](MqttEvents& events) { events.down(why); });
            return false;
        }
        if (!settings_.user.empty())
            mosquitto_username_pw_set(mosq_, settings_.user.c_str(),
                                      settings_.password ? settings_.password->c_str() : nullptr);
        if (settings_.tls) {
            // The broker's certificate is verified (chain and host name) against the given
            // CA file, or else the system's store.
            const char* caFile = settings_.caFile ? settings_.caFile->c_str() : nullptr;
            const char* caPath = settings_.caFile ? nullptr : "/etc/ssl/certs";
            const int rc = mosquitto_tls_set(mosq_, caFile, caPath, nullptr, nullptr, nullptr);
            if (rc != MOSQ_ERR_SUCCESS) {
                const MqttFailure why{MqttFailureKind::Other,
                                      "TLS set-up: " + WithoutFullStop(mosquitto_strerror(rc))};
                shared_->Tell([&](MqttEvents& events) { events.down(why); });
                return false;
            }
            mosquitto_tls_opts_set(mosq_, 1 /* verify the peer */, nullptr, nullptr);
        }
        if (const auto& will = settings_.will)
            mosquitto_will_set(mosq_, will->topic.c_str(), int(will->payload.size()),
                               will->payload.data(), 1, will->retain);
        mosquitto_connect_callback_set(mosq_, &Session::OnConnect);
        mosquitto_disconnect_callback_set(mosq_, &Session::OnDisconnect);
        mosquitto_message_callback_set(mosq_, &Session::OnMessage);
        mosquitto_subscribe_callback_set(mosq_, &Session::OnSubscribe);
        mosquitto_log_callback_set(mosq_, &Session::OnLog);
        return true;
    }

    // The broker's host as the library is to be given it, once a lookup of our own has found
    // it; nothing when stopped (or the host is not found: failure_ says why). The lookup runs
    // apart (NameLookup): Stop does not wait for a name server that never answers.
    std::optional<std::string> Lookup() {
        const NameLookup lookup(settings_.host, settings_.port, settings_.lookup);
        std::optional<LookupAnswer> answer;
        while (!(answer = lookup.Answer())) {
            pollfd fds[2] = {{lookup.ReadyFd(), POLLIN, 0}, {shared_->wakeFd, POLLIN, 0}};
            if (poll(fds, 2, -1) < 0 && errno != EINTR) {
                failure_ = {MqttFailureKind::Other, std::string("poll: ") + std::strerror(errno)};
                return std::nullopt;
            }
            if (fds[1].revents) return std::nullopt;
        }
        if (answer->addresses.empty()) {
            failure_ = {MqttFailureKind::HostNotFound,
                        "cannot find the host " + settings_.host + ": " + answer->error};
            return std::nullopt;
        }
        // Over TLS the library names the host in its greeting and checks the certificate
        // against it: it gets the name, and looks it up once more itself (just answered, so
        // at once as a rule). Otherwise it gets the address, and looks nothing up.
        return settings_.tls ? settings_.host : answer->addresses.front();
    }

    // Starts the connect to `host`: a name is looked up again inside the library, which
    // blocks; the TCP connect, the TLS handshake and the CONNECT packet go on in Serve.
    bool Connect(const std::string& host) {
        answered_ = false;
        const int rc = mosquitto_connect_async(mosq_, host.c_str(), settings_.port,
                                               settings_.keepaliveSeconds);
        if (rc == MOSQ_ERR_SUCCESS) {
            // From here on the thread waits in poll(), never in a read or a write.
            const int fd = mosquitto_socket(mosq_);
            if (fd >= 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
            return true;
        }
        failure_ = Explain(rc, errno);
        return false;
    }

    // Runs the connection until it ends; true when the broker had accepted it.
    bool Serve() {
        const auto keepalive = std::chrono::seconds(settings_.keepaliveSeconds);
        const auto answerBy = std::chrono::steady_clock::now() + kAnswerPatience;
        for (;;) {
            const int fd = mosquitto_socket(mosq_);
            if (fd < 0) break;
            auto timeout = std::chrono::duration_cast<std::chrono::milliseconds>(keepalive) / 2;
            if (!answered_) {
                const auto left = std::chrono::ceil<std::chrono::milliseconds>(
                    answerBy - std::chrono::steady_clock::now());
                if (left <= std::chrono::milliseconds(0)) {
                    failure_ = NoAnswer(kAnswerPatience.count());
                    break;
                }
                timeout = std::min(timeout, left);
            }
            // Gathering a flood: the socket is left to fill for kGatherTime, then read.
            const bool gather = gathering_ && accepted_;
            if (gather) timeout = std::min<std::chrono::milliseconds>(timeout, kGatherTime);
            // Writable matters while the library has bytes to send (the TLS handshake and
            // the CONNECT packet among them) and while the TCP connect is under way.
            const bool write = mosquitto_want_write(mosq_) || (!answered_ && !TcpConnected(fd));
            pollfd fds[3] = {{fd, short((gather ? 0 : POLLIN) | (write ? POLLOUT : 0)), 0},
                             {shared_->wakeFd, POLLIN, 0},
                             {shared_->outboxFd, short(accepted_ ? POLLIN : 0), 0}};
            // Woken by the network, by Stop, by Publish, at the end of a gathering, or at half
            // the keep-alive for the ping.
            const int ready = poll(fds, 3, int(timeout.count()));
            if (ready < 0 && errno != EINTR) {
                failure_ = {MqttFailureKind::Other, std::string("poll: ") + std::strerror(errno)};
                break;
            }
            if (fds[1].revents) break;
            if (fds[2].revents & POLLIN) PublishDue(false);
            int rc = MOSQ_ERR_SUCCESS;
            if (gather || (fds[0].revents & (POLLIN | POLLERR | POLLHUP))) rc = ReadWaiting();
            if (rc == MOSQ_ERR_SUCCESS && (fds[0].revents & POLLOUT))
                rc = mosquitto_loop_write(mosq_, 1);
            if (rc == MOSQ_ERR_SUCCESS) rc = mosquitto_loop_misc(mosq_);
            if (rc != MOSQ_ERR_SUCCESS) {
                if (failure_.reason.empty()) failure_ = Explain(rc, errno);
                break;
            }
            if (subscriptionRefused_) break;
            if (fds[0].revents & POLLHUP) {
                // A socket that has hung up polls ready for ever; the library does not always
                // see it (a TLS connect refused), and polling on would spin.
                failure_ = HangUpReason(fd);
                break;
            }
        }
        // Stopped on purpose: the will is what the others are to know once we are gone, and
        // the broker sends it only when a connection ends without a goodbye.
        if (accepted_ && settings_.will && shared_->Stopping())
            mosquitto_publish(mosq_, nullptr, settings_.will->topic.c_str(),
                              int(settings_.will->payload.size()), settings_.will->payload.data(),
                              1, settings_.will->retain);
        mosquitto_disconnect(mosq_);
        // A refused subscription counts as a failed attempt: the retries back off.
        const bool wasUp = accepted_ && !subscriptionRefused_;
        accepted_ = false;
        subscriptionRefused_ = false;
        gathering_ = false;
        return wasUp;
    }

    // Reads packet after packet while they bring messages (the first that brings none has
    // found the socket empty, or was a reply: poll tells whether more waits), then tells that
    // the run is over. Gathering goes on while runs come closer than kGatherTime apart.
    int ReadWaiting() {
        const std::uint64_t before = delivered_;
        int rc = MOSQ_ERR_SUCCESS;
        for (int packets = 0; packets < kPacketsInOneGo; ++packets) {
            const std::uint64_t had = delivered_;
            rc = mosquitto_loop_read(mosq_, 1);
            if (rc != MOSQ_ERR_SUCCESS || delivered_ == had) break;
        }
        const int readErrno = errno;  // a failed read's, for Explain
        const auto now = std::chrono::steady_clock::now();
        if (delivered_ == before) {
            gathering_ = false;
        } else {
            gathering_ = gathering_ || now - lastDelivery_ < kGatherTime;
            lastDelivery_ = now;
            shared_->Tell([](MqttEvents& events) {
                if (events.caughtUp) events.caughtUp();
            });
        }
        errno = readErrno;
        return rc;
    }

    // Hands the library what is due to publish (after a new connection: every retained
    // topic's latest as well); it goes out with the next write.
    void PublishDue(bool connectedAnew) {
        std::vector<MqttMessage> out;
        {
            std::lock_guard lock(shared_->outboxMutex);
            std::uint64_t count = 0;
            if (read(shared_->outboxFd, &count, sizeof count) < 0) {
                // Nothing was signalled: a new connection publishes all the same.
            }
            for (const auto& [topic, message] : shared_->latest)
                if (shared_->due.count(topic) || (connectedAnew && message.retain))
                    out.push_back(message);
            shared_->due.clear();
        }
        for (const MqttMessage& message : out)
            mosquitto_publish(mosq_, nullptr, message.topic.c_str(), int(message.payload.size()),
                              message.payload.data(), 1, message.retain);
    }

    // Waits `delay` or until Stop; false when stopped.
    bool Sleep(std::chrono::milliseconds delay) {
        pollfd fd{shared_->wakeFd, POLLIN, 0};
        return poll(&fd, 1, int(delay.count())) == 0 || !shared_->Stopping();
    }

    MqttFailure Explain(int rc, int savedErrno) const {
        if (rc == MOSQ_ERR_ERRNO) return {KindOfErrno(savedErrno), std::strerror(savedErrno)};
        if (rc == MOSQ_ERR_TLS) {
            // The library checks the host name itself and says so only in its log.
            if (nameMismatch_)
                return {MqttFailureKind::CertificateNameMismatch,
                        "TLS: the broker's certificate does not name the host " + settings_.host};
            if (verdict_ != X509_V_OK) return CertificateFailure(verdict_);
            if (!lastError_.empty()) return {MqttFailureKind::Other, "TLS: " + lastError_};
        }
        return Describe(rc);
    }

    MqttFailure Describe(int rc) const {
        if (rc == MOSQ_ERR_CONN_LOST)
            return {MqttFailureKind::ConnectionLost, "the connection was lost"};
        // The library gives up on a broker that stays silent for the keep-alive time, a
        // connect under way included.
        if (rc == MOSQ_ERR_KEEPALIVE) return NoAnswer(settings_.keepaliveSeconds);
        return {MqttFailureKind::Other, WithoutFullStop(mosquitto_strerror(rc))};
    }

    static MqttFailure NoAnswer(long long seconds) {
        return {MqttFailureKind::NoAnswer,
                "no answer from the broker within " + std::to_string(seconds) + " s"};
    }

    static void OnConnect(mosquitto* mosq, void* self, int rc) {
        auto& session = *static_cast<Session*>(self);
        session.answered_ = true;
        if (rc != 0) {
            // 4: bad user name or password, 5: not authorised (MQTT 3.1.1).
            session.failure_ = {rc == 4 || rc == 5 ? MqttFailureKind::NotAuthorised
                                                   : MqttFailureKind::Other,
                                WithoutFullStop(mosquitto_connack_string(rc))};
            return;
        }
        session.accepted_ = true;
        session.subscriptions_.clear();
        for (const std::string& topic : session.settings_.topics) {
            int mid = 0;
            if (mosquitto_subscribe(mosq, &mid, topic.c_str(), session.settings_.qos) ==
                MOSQ_ERR_SUCCESS)
                session.subscriptions_.push_back({mid, topic});
        }
        session.PublishDue(true);
        session.shared_->Tell([](MqttEvents& events) { events.connected(); });
    }

    static void OnDisconnect(mosquitto*, void* self, int rc) {
        auto& session = *static_cast<Session*>(self);
        if (rc != 0 && session.failure_.reason.empty()) session.failure_ = session.Describe(rc);
    }

    // The broker's answer to a subscription: a granted QoS per topic, or 0x80 for a refusal
    // (an ACL that does not let us read the topic).
    static void OnSubscribe(mosquitto*, void* self, int mid, int count, const int* granted) {
        auto& session = *static_cast<Session*>(self);
        for (int i = 0; i < count; ++i) {
            if (granted[i] != 0x80) continue;
            const auto it = std::find_if(session.subscriptions_.begin(),
                                         session.subscriptions_.end(),
                                         [&](const auto& sub) { return sub.first == mid; });
            const std::string topic = it != session.subscriptions_.end() ? it->second : "?";
            session.failure_ = {MqttFailureKind::SubscriptionRefused,
                                "the broker refused the subscription to " + topic};
            session.subscriptionRefused_ = true;
        }
    }

    static void OnMessage(mosquitto*, void* self, const mosquitto_message* message) {
        auto& session = *static_cast<Session*>(self);
        ++session.delivered_;
        const std::string topic = message->topic ? message->topic : "";
        const std::string payload(static_cast<const char*>(message->payload),
                                  message->payload ? std::size_t(message->payloadlen) : 0);
        session.shared_->Tell([&](MqttEvents& events) {
            events.message(topic, payload, message->retain);
        });
    }

    // The library tells the details of TLS failures only through its log.
    // The chain's verdict is read here too, while the library still holds the TLS session.
    static void OnLog(mosquitto* mosq, void* self, int level, const char* text) {
        if (level != MOSQ_LOG_ERR || !text) return;
        auto& session = *static_cast<Session*>(self);
        session.lastError_ = text;
        if (std::strstr(text, "host name verification failed")) session.nameMismatch_ = true;
        if (auto* ssl = static_cast<SSL*>(mosquitto_ssl_get(mosq))) {
            const long verdict = SSL_get_verify_result(ssl);
            if (verdict != X509_V_OK) session.verdict_ = verdict;
        }
    }

    MqttSettings settings_;
    std::shared_ptr<MqttConnection::Shared> shared_;
    mosquitto* mosq_ = nullptr;
    MqttFailure failure_;    // why the current attempt or connection ended
    std::string lastError_;  // the library's last error report
    long verdict_ = X509_V_OK;   // OpenSSL's verdict on the broker's chain, if it failed
    bool nameMismatch_ = false;  // the library found the certificate names another host
    bool subscriptionRefused_ = false;
    std::vector<std::pair<int, std::string>> subscriptions_;  // message id, topic
    bool accepted_ = false;  // the broker accepted the current connection
    bool answered_ = false;  // the broker has answered the current connect
    std::uint64_t delivered_ = 0;  // messages handed over so far
    bool gathering_ = false;       // messages come faster than kGatherTime apart
    std::chrono::steady_clock::time_point lastDelivery_;  // of the last run of messages
};

}  // namespace

MqttConnection::MqttConnection(MqttSettings settings, MqttEvents events)
    : settings_(std::move(settings)), shared_(std::make_shared<Shared>()) {
    shared_->events = std::move(events);
}

MqttConnection::~MqttConnection() {
    Stop();
}

void MqttConnection::Start() {
    if (started_) return;
    started_ = true;
    shared_->thread = std::thread([settings = settings_, shared = shared_] {
        {
            Session session(settings, shared);
            session.Run();
        }
        {
            std::lock_guard lock(shared->mutex);
            shared->finished = true;
        }
        shared->ended.notify_all();
    });
}

void MqttConnection::Publish(MqttMessage message) {
    {
        std::lock_guard lock(shared_->outboxMutex);
        shared_->due.insert(message.topic);
        shared_->latest[message.topic] = std::move(message);
    }
    const std::uint64_t one = 1;
    if (write(shared_->outboxFd, &one, sizeof one) < 0) {
        // Full only after countless unread signals; the thread is woken anyway.
    }
}

void MqttConnection::Stop() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stopping = true;
    }
    const std::uint64_t one = 1;
    if (write(shared_->wakeFd, &one, sizeof one) < 0) {
        // The counter is full only if Stop ran countless times; the thread is woken anyway.
    }
    if (!shared_->thread.joinable()) return;
    std::unique_lock lock(shared_->mutex);
    const bool finished =
        shared_->ended.wait_for(lock, kStopPatience, [&] { return shared_->finished; });
    lock.unlock();
    if (finished)
        shared_->thread.join();
    else
        shared_->thread.detach();  // inside the library's lookup: it ends on its own
}

}  // namespace platform
