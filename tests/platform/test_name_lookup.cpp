// Name lookups that nobody waits for: the system's resolver on names and numeric addresses,
// the answer handed over through a descriptor, and a lookup that hangs: its asker goes at
// once, and the lookup's thread, released later, ends on its own and frees what it held.
// The MQTT connection stops at once while its broker's name is being looked up.
#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/network/mqtt_connection.h"
#include "platform/network/name_lookup.h"

namespace {

constexpr auto kPatience = std::chrono::seconds(20);

// A resolver that hangs until released, and says when it has been entered and when every
// copy of it has been freed.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false;
    bool released = false;
    bool freed = false;

    template <class Pred>
    bool WaitFor(Pred done) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, kPatience, done);
    }
    void Set(bool Gate::*flag) {
        {
            std::lock_guard lock(mutex);
            this->*flag = true;
        }
        changed.notify_all();
    }
};

// Held by the hanging resolver's every copy; the last one going says so.
struct FreedSignal {
    explicit FreedSignal(std::shared_ptr<Gate> gate) : gate(std::move(gate)) {}
    FreedSignal(const FreedSignal&) = delete;
    FreedSignal& operator=(const FreedSignal&) = delete;
    ~FreedSignal() { gate->Set(&Gate::freed); }
    std::shared_ptr<Gate> gate;
};

platform::LookupFunction HangingResolver(const std::shared_ptr<Gate>& gate) {
    auto signal = std::make_shared<FreedSignal>(gate);
    return [gate, signal](const std::string&, int) {
        gate->Set(&Gate::entered);
        gate->WaitFor([&] { return gate->released; });
        return platform::LookupAnswer{{}, "released"};
    };
}

std::optional<platform::LookupAnswer> AwaitAnswer(const platform::NameLookup& lookup) {
    pollfd ready{lookup.ReadyFd(), POLLIN, 0};
    if (!lookup.Answer()) poll(&ready, 1, int(std::chrono::milliseconds(kPatience).count()));
    return lookup.Answer();
}

}  // namespace

TEST(ResolveHost, FindsNumericAddressesAndNamesAndSaysWhyNot) {
    struct Case {
        const char* host;
        bool found;
    };
    for (const Case& c : {Case{"127.0.0.1", true}, Case{"localhost", true},
                          Case{"no-such-host.invalid", false}}) {
        SCOPED_TRACE(c.host);
        const platform::LookupAnswer answer = platform::ResolveHost(c.host, 1883);
        EXPECT_EQ(!answer.addresses.empty(), c.found);
        EXPECT_EQ(answer.error.empty(), c.found) << answer.error;
        for (const std::string& address : answer.addresses)
            EXPECT_TRUE(address == "127.0.0.1" || address == "::1") << address;
    }
}

TEST(NameLookup, HandsTheAnswerOverThroughItsDescriptor) {
    const platform::NameLookup lookup("127.0.0.1", 1883);
    const auto answer = AwaitAnswer(lookup);
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->addresses.size(), 1u);
    EXPECT_EQ(answer->addresses.front(), "127.0.0.1");
}

TEST(NameLookup, AnAskerLeavesAHangingLookupBehindWhichLaterFreesWhatItHeld) {
    const auto gate = std::make_shared<Gate>();
    {
        const platform::NameLookup lookup("crane-broker.example", 1883, HangingResolver(gate));
        ASSERT_TRUE(gate->WaitFor([&] { return gate->entered; }));
        EXPECT_FALSE(lookup.Answer());
        // Leaving the scope must not wait for the resolver: were it to, this test would hang.
    }
    EXPECT_FALSE(gate->freed);  // the lookup's thread still holds its resolver
    gate->Set(&Gate::released);
    // Released, it settles the answer into the block it shares with nobody now, and frees it
    // all (under the sanitizers, a write into anything freed would show here).
    EXPECT_TRUE(gate->WaitFor([&] { return gate->freed; }));
}

TEST(MqttConnection, StopsAtOnceAndTellsNothingWhileTheBrokersNameIsLookedUp) {
    const auto gate = std::make_shared<Gate>();
    std::mutex mutex;  // guards told: events come on the connection's thread
    int told = 0;
    {
        platform::MqttSettings settings;
        settings.host = "crane-broker.example";
        settings.topics = {"crane/hook"};
        settings.retryDelay = [](int) { return std::chrono::milliseconds(1000); };
        settings.lookup = HangingResolver(gate);
        platform::MqttEvents events;
        events.connected = [&] { std::lock_guard lock(mutex); ++told; };
        events.down = [&](const platform::MqttFailure&) { std::lock_guard lock(mutex); ++told; };
        events.message = [&](const std::string&, const std::string&, bool) {
            std::lock_guard lock(mutex);
            ++told;
        };
        platform::MqttConnection connection(std::move(settings), std::move(events));
        connection.Start();
        ASSERT_TRUE(gate->WaitFor([&] { return gate->entered; }));
        // Stop joins the connection's thread, which waits for the lookup beside Stop's
        // wake-up: a Stop that waited for the resolver would hang here.
        connection.Stop();
    }
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(told, 0);
    }
    gate->Set(&Gate::released);
    EXPECT_TRUE(gate->WaitFor([&] { return gate->freed; }));
}
