/*
 * Reads a thread's counters from two files in its directory under /proc/self/task: the switches
 * from a labelled line of status, the run time from the first number of schedstat. Unless both are
 * found the caller gets nothing, not a half-filled result.
 */
#include "platform/threads/thread_activity.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace platform {

int CurrentThreadId() {
    return int(syscall(SYS_gettid));
}

std::optional<ThreadActivity> ReadThreadActivity(int threadId) {
    const std::string task = "/proc/self/task/" + std::to_string(threadId);
    ThreadActivity activity;
    bool switchesFound = false;
    std::ifstream status(task + "/status");
    for (std::string line; std::getline(status, line);) {
        static const std::string kKey = "voluntary_ctxt_switches:";
        // Compared from the start of the line, so nonvoluntary_ctxt_switches does not match.
        if (line.compare(0, kKey.size(), kKey) == 0) {
            activity.voluntarySwitches = std::stoull(line.substr(kKey.size()));
            switchesFound = true;
            break;
        }
    }
    // schedstat: nanoseconds on a processor, then waiting to run, then time slices.
    std::ifstream schedstat(task + "/schedstat");
    if (!switchesFound || !(schedstat >> activity.runNanoseconds)) return std::nullopt;
    return activity;
}

}  // namespace platform
