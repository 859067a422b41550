#include "gauge/model/staleness.h"

#include <algorithm>

Staleness StalenessAt(std::chrono::milliseconds age, std::chrono::milliseconds staleAfter,
                      bool heldStale) {
    using namespace std::chrono;
    Staleness staleness;
    staleness.stale = heldStale || (staleAfter.count() > 0 && age >= staleAfter);
    if (!staleness.stale) {
        if (staleAfter.count() > 0) staleness.reviewIn = staleAfter - age;
        return staleness;
    }
    const seconds whole = duration_cast<seconds>(age);
    staleness.ageSeconds = int(std::min<long long>(whole.count(), 1'000'000'000));
    staleness.reviewIn = duration_cast<milliseconds>(whole + seconds(1)) - age;
    return staleness;
}
