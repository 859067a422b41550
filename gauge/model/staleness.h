// Whether a reading with a value has turned stale, and when that answer next changes.
#pragma once

#include <chrono>
#include <optional>

struct Staleness {
    bool stale = false;
    // Whole seconds since the last value, when stale (at most a billion).
    int ageSeconds = 0;
    // How long until the answer changes: the stale time running out while live, the next
    // whole second of the age while stale; none while live without a stale time.
    std::optional<std::chrono::milliseconds> reviewIn;
};

// The reading's staleness `age` after its last value. A stale time of zero never stales;
// `heldStale` (the host said so) is stale whatever the age.
Staleness StalenessAt(std::chrono::milliseconds age, std::chrono::milliseconds staleAfter,
                      bool heldStale);
