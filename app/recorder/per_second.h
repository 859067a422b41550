// The heights of a recording once a second, as an export gives them: the recording keeps
// only changes, and a height stands until the next change or until the program's run ends.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "app/recorder/record_rows.h"

namespace recorder {

// For each whole second from `fromMs` (rounded up to a whole second) to `toMs`, the height in
// force then: the last change at or before it, unless a run boundary (the program's start
// or stop) lies between that change and the second. Seconds before the first change, or
// after a boundary and before the next change, have no row. `changes` and `boundaries` are
// in time order; changes before `fromMs` are needed for the height in force at its start.
std::vector<HeightRow> PerSecond(std::span<const HeightRow> changes,
                                 std::span<const std::int64_t> boundaries, std::int64_t fromMs,
                                 std::int64_t toMs);

}  // namespace recorder
