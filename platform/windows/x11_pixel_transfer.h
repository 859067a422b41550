// How the program's windows hand their pixels to an X server.
//
// Qt's X11 backing store passes them through shared memory by default. The server reads that
// memory some time after the request, so before a paint over pixels it flushed earlier Qt
// waits for a round trip to the server, which wakes the UI thread and Qt's X event thread
// once more per paint. A window updated in small patches many times a second (a moving gauge:
// the hook and its label, every 30 ms) pays that wait with every frame. Sent within the
// requests instead, the patches (some 7 KB a frame in the demo) cost the program and the
// server no more in all, and nobody waits. Whole-window repaints (the intro, a resize) are
// rare.
// Without X11 (Wayland) none of this applies.
#pragma once

namespace platform {

// The name of the variable that keeps Qt's shared memory when set to "1".
inline constexpr const char* kX11SharedMemoryVariable = "LIFTVIEW_X11_SHM";

// Before the application object exists: pixels go to an X server within the requests,
// unless `keepSharedMemory` is "1" (the value of kX11SharedMemoryVariable, or null).
void ChooseX11PixelTransfer(const char* keepSharedMemory);

}  // namespace platform
