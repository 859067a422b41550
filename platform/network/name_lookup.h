// A host's addresses, looked up without ever holding up the thread that asks. The resolver
// may take its own time (a name server that never answers: its timeouts, up to half a minute
// and more), and the C library offers no way to end a lookup under way: getaddrinfo_a with
// gai_cancel cancels only a request that has not started; one that runs keeps its request
// block until the resolver returns, whatever the asker does.
//
// So each lookup runs on a thread of its own that shares with the asker one block, kept alive
// by whichever of the two holds it last. The asker waits on a descriptor beside its own
// wake-ups and may drop the lookup at any moment and go: the lookup's thread ends by itself
// when the resolver returns, and frees the block. That thread touches nothing but the block
// and the lookup function (the C library's resolver), so the process may end while it runs
// and nothing it uses is freed under it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct LookupAnswer {
    std::vector<std::string> addresses;  // numeric, in the resolver's order of preference
    std::string error;                   // why there are none
};

// What a lookup runs: the host's TCP addresses for `port`.
using LookupFunction = std::function<LookupAnswer(const std::string& host, int port)>;

// The system's resolver (getaddrinfo): names and numeric addresses alike.
LookupAnswer ResolveHost(const std::string& host, int port);

class NameLookup {
public:
    // Starts looking `host` up at once.
    NameLookup(std::string host, int port, LookupFunction lookup = ResolveHost);
    // Never waits: a lookup still under way finishes on its own and then frees what it used.
    ~NameLookup();
    NameLookup(const NameLookup&) = delete;
    NameLookup& operator=(const NameLookup&) = delete;

    // Readable (poll) once the answer is in; valid as long as this object. Ask Answer first:
    // an answer that could not wait for a lookup is in from the start.
    int ReadyFd() const;
    // The answer, once in; nothing before.
    std::optional<LookupAnswer> Answer() const;

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
};

}  // namespace platform
