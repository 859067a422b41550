// Names the calling thread, as tools that list threads (top -H, /proc/PID/task/*/comm) show
// it. Linux keeps at most 15 bytes of the name.
#pragma once

namespace platform {

void NameThisThread(const char* name);

}  // namespace platform
