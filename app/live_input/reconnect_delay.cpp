#include "app/live_input/reconnect_delay.h"

#include <algorithm>
#include <cstdint>

namespace app {

std::chrono::milliseconds ReconnectDelay(int failures, double jitter) {
    using std::chrono::milliseconds;
    const int doublings = std::clamp(failures - 1, 0, 5);  // 2^5 s is already past the cap
    const milliseconds base = std::min(milliseconds(1000 << doublings), milliseconds(30000));
    return milliseconds(
        std::int64_t(double(base.count()) * (1 - std::clamp(jitter, 0.0, 1.0) / 5)));
}

}  // namespace app
