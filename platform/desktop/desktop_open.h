// Asking the desktop to open a URL: `xdg-open URL`, spawned from PATH as an argument
// vector (never through a shell), and watched until it ends without blocking the caller.
#pragma once

#include <QString>

#include <chrono>
#include <functional>

class QObject;

namespace platform {

struct DesktopOpenOutcome {
    enum class Kind {
        // Not handed to the opener: xdg-open takes any argument starting with '-' as an
        // option and has no "--" to end its options, so such a target is never passed.
        Refused,
        SpawnFailed,   // value: errno
        Exited,        // value: exit status (0 opened; xdg-open's 1..4 otherwise)
        Signalled,     // value: signal number
        StillRunning,  // the opener had not finished within the wait
    };
    Kind kind = Kind::Refused;
    int value = 0;
};

// How long an opener may run before it counts as opened. Generous: xdg-open usually fails
// slowly (over a second when no browser is set up), and some browsers keep it in the
// foreground for as long as they run, so only a long wait tells the two apart.
inline constexpr std::chrono::milliseconds kDesktopOpenWait{10000};

using DesktopOpenDone = std::function<void(const DesktopOpenOutcome&)>;

// Starts `xdg-open url` and returns at once. `done` runs exactly once, later, from the
// calling thread's event loop and only while `context` lives: when the opener exits or
// dies, when it is still running after `wait`, or (never from inside this call) when it
// was refused or could not be started. An opener that outlives the wait is still reaped
// when it ends, so no zombie stays behind.
//
// The opener's end is seen through a GLib child watch, so the calling thread must run
// GLib's default main context: Qt's event loop does on Linux (its GLib dispatcher).
void OpenWithDesktop(const QString& url, QObject* context, DesktopOpenDone done,
                     std::chrono::milliseconds wait = kDesktopOpenWait);

}  // namespace platform
