// Processor time of the benchmark's own threads, from the scheduler's nanosecond counts.
#pragma once

#include <dirent.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <map>
#include <string>

namespace bench {

inline double Seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Processor time of each of this process's threads by name, in seconds. The main thread is
// "main" whatever its name.
inline std::map<std::string, double> ThreadSeconds() {
    std::map<std::string, double> seconds;
    const std::string self = std::to_string(getpid());
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks) return seconds;
    while (dirent* entry = readdir(tasks)) {
        const std::string tid = entry->d_name;
        if (tid == "." || tid == "..") continue;
        std::ifstream comm("/proc/self/task/" + tid + "/comm");
        std::ifstream stat("/proc/self/task/" + tid + "/schedstat");
        std::string name;
        double ns = 0;
        std::getline(comm, name);
        stat >> ns;
        seconds[tid == self ? "main" : name] += ns * 1e-9;
    }
    closedir(tasks);
    return seconds;
}

}  // namespace bench
