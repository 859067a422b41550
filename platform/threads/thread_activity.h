// What the kernel counts for one thread of this process: how often it gave up the
// processor of its own accord (a wait, a sleep: each is one wake-up later) and how long it
// has run. A thread that waits without a time limit and is never woken adds nothing.
#pragma once

#include <cstdint>
#include <optional>

namespace platform {

struct ThreadActivity {
    std::uint64_t voluntarySwitches = 0;  // waits that blocked: one wake-up each
    std::uint64_t runNanoseconds = 0;     // time on a processor
};

// The kernel's id of the calling thread, as /proc/self/task lists it.
int CurrentThreadId();

// The counters of thread `threadId` of this process; none when it has ended or the
// kernel does not say.
std::optional<ThreadActivity> ReadThreadActivity(int threadId);

}  // namespace platform
