// Starting a program from an argument vector, without a shell and without waiting for it.
#pragma once

#include <QStringList>

namespace platform {

// Starts argv[0] (looked up in PATH when it has no slash) with the rest as its arguments,
// each passed as it is. Returns 0 once the program runs, else the errno of the failure
// (ENOENT for an empty vector). The child is reaped by GLib, so it never lingers as a
// zombie.
int LaunchProcess(const QStringList& argv);

}  // namespace platform
