// Processor time of the benchmark's own threads, from the scheduler's nanosecond counts, and
// of another process it started.
#pragma once

#include <dirent.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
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

// A process's processor time so far, in seconds (utime + stime of /proc/PID/stat).
inline double ProcessCpuSeconds(long long pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    const std::string text{std::istreambuf_iterator<char>(stat), std::istreambuf_iterator<char>()};
    // The fields after the command name, which may hold blanks, in its parentheses.
    const std::size_t end = text.rfind(')');
    if (end == std::string::npos) return 0;
    std::istringstream fields(text.substr(end + 2));
    std::string skipped;  // state to cmajflt
    for (int i = 0; i < 11; ++i) fields >> skipped;
    long long user = 0, system = 0;
    if (!(fields >> user >> system)) return 0;
    return double(user + system) / double(sysconf(_SC_CLK_TCK));
}

}  // namespace bench
