// Asking the desktop to open a URL: `xdg-open URL`, spawned from PATH as an argument
// vector (never through a shell).
#pragma once

#include <QString>

#include <chrono>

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

// How long OpenWithDesktop waits for the opener before counting it as opened. Short, since
// the caller is the UI thread; a desktop opener that hands the URL over finishes well
// within it, one that runs the browser itself may not.
inline constexpr std::chrono::milliseconds kDesktopOpenWait{300};

// Runs `xdg-open url` and waits at most `wait` for it to finish. A child still running
// after that is reaped by a background waiter, so no zombie stays behind.
DesktopOpenOutcome OpenWithDesktop(const QString& url,
                                   std::chrono::milliseconds wait = kDesktopOpenWait);

}  // namespace platform
