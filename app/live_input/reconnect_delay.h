// How long a source waits before it tries its server again: 1 s after the first failure,
// doubling after each further one up to 30 s, each wait shortened by up to a fifth at random,
// so that the many gauges of a site do not come back to a restarted server in step.
#pragma once

#include <chrono>
#include <random>

namespace app {

// The wait after `failures` failures in a row (1 for the first), `jitter` in [0, 1).
std::chrono::milliseconds ReconnectDelay(int failures, double jitter);

// ReconnectDelay with its own random jitter; one user thread at a time.
class ReconnectDelays {
public:
    std::chrono::milliseconds Next(int failures) {
        return ReconnectDelay(failures, std::uniform_real_distribution<double>(0, 1)(random_));
    }

private:
    std::minstd_rand random_{std::random_device{}()};
};

}  // namespace app
