#include "app/recorder/per_second.h"

#include <algorithm>

namespace recorder {

std::vector<HeightRow> PerSecond(std::span<const HeightRow> changes,
                                 std::span<const std::int64_t> boundaries, std::int64_t fromMs,
                                 std::int64_t toMs) {
    std::vector<HeightRow> rows;
    std::int64_t second = fromMs >= 0 ? (fromMs + 999) / 1000 * 1000 : fromMs / 1000 * 1000;
    std::size_t nextChange = 0;
    std::size_t nextBoundary = 0;
    const HeightRow* standing = nullptr;
    for (; second <= toMs; second += 1000) {
        // Whatever happened up to this second, in time order: a boundary at the same
        // millisecond as a change comes first (a start, then its first height).
        while (true) {
            const bool change = nextChange < changes.size() && changes[nextChange].timeMs <= second;
            const bool boundary =
                nextBoundary < boundaries.size() && boundaries[nextBoundary] <= second;
            if (boundary && (!change || boundaries[nextBoundary] <= changes[nextChange].timeMs)) {
                standing = nullptr;
                ++nextBoundary;
            } else if (change) {
                standing = &changes[nextChange++];
            } else {
                break;
            }
        }
        if (standing) rows.push_back({second, standing->height, standing->unit});
        // A long silence: jump to the next change or boundary instead of stepping through it.
        if (!standing) {
            std::int64_t next = toMs + 1;
            if (nextChange < changes.size()) next = std::min(next, changes[nextChange].timeMs);
            if (nextBoundary < boundaries.size()) next = std::min(next, boundaries[nextBoundary]);
            if (next > second + 1000) second = (next + 999) / 1000 * 1000 - 1000;
        }
    }
    return rows;
}

}  // namespace recorder
