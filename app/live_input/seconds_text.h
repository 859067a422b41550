// A time as the sources' messages write it: "1", "0.3", "2.25" seconds, as few digits as it
// needs.
#pragma once

#include <chrono>
#include <string>

namespace app {

std::string ShortSecondsText(std::chrono::milliseconds time);

}  // namespace app
