#include "app/recorder/retention.h"

#include <algorithm>

namespace recorder {

std::optional<std::int64_t> RetentionCut(const RetentionRule& rule, const RecordingExtent& now) {
    constexpr std::int64_t kDayMs = 24LL * 60 * 60 * 1000;
    std::optional<std::int64_t> cut;
    const std::int64_t byAge = now.nowMs - std::int64_t(rule.days) * kDayMs;
    if (now.oldestMs < byAge) cut = byAge;
    if (rule.maxBytes > 0 && now.bytes > rule.maxBytes && now.newestMs > now.oldestMs) {
        const double keep = 0.9 * double(rule.maxBytes) / double(now.bytes);
        const auto span = double(now.newestMs - now.oldestMs);
        const auto bySize = now.newestMs - std::int64_t(span * keep);
        cut = std::max(cut.value_or(bySize), bySize);
    }
    return cut;
}

}  // namespace recorder
