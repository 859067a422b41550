#include "platform/network/name_lookup.h"

#include <netdb.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/threads/thread_name.h"

namespace platform {

// What the asker and the lookup's thread share; freed by whichever lets go of it last.
struct NameLookup::Shared {
    // Guards answer: written by the lookup's thread, read by the asker.
    std::mutex mutex;
    std::optional<LookupAnswer> answer;
    // Made readable once the answer is in; the asker polls it beside its own wake-ups.
    int readyFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);

    ~Shared() {
        if (readyFd >= 0) close(readyFd);
    }

    void Settle(LookupAnswer found) {
        {
            std::lock_guard lock(mutex);
            answer = std::move(found);
        }
        const std::uint64_t one = 1;
        if (write(readyFd, &one, sizeof one) < 0) {
            // Only a full counter fails, and one write is all there ever is.
        }
    }
};

LookupAnswer ResolveHost(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int rc = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
    LookupAnswer answer;
    if (rc != 0) {
        answer.error = gai_strerror(rc);
        return answer;
    }
    for (const addrinfo* each = found; each; each = each->ai_next) {
        char text[NI_MAXHOST];
        if (getnameinfo(each->ai_addr, each->ai_addrlen, text, sizeof text, nullptr, 0,
                        NI_NUMERICHOST) == 0)
            answer.addresses.emplace_back(text);
    }
    freeaddrinfo(found);
    if (answer.addresses.empty()) answer.error = "no address";
    return answer;
}

NameLookup::NameLookup(std::string host, int port, LookupFunction lookup)
    : shared_(std::make_shared<Shared>()) {
    if (shared_->readyFd < 0) {
        LookupAnswer answer;
        answer.error = std::string("cannot wait for the lookup: ") + std::strerror(errno);
        shared_->Settle(std::move(answer));
        return;
    }
    try {
        std::thread([shared = shared_, host = std::move(host), port, lookup = std::move(lookup)] {
            NameThisThread("lookup");
            shared->Settle(lookup(host, port));
        }).detach();  // ends when the resolver returns; nobody waits for it
    } catch (const std::system_error& error) {
        LookupAnswer answer;
        answer.error = std::string("cannot start the lookup: ") + error.what();
        shared_->Settle(std::move(answer));
    }
}

NameLookup::~NameLookup() = default;

int NameLookup::ReadyFd() const {
    return shared_->readyFd;
}

std::optional<LookupAnswer> NameLookup::Answer() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->answer;
}

}  // namespace platform
