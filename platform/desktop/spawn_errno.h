// GLib reports a failed spawn as a GSpawnError; callers here think in errno values.
#pragma once

#include <glib.h>

namespace platform {

// The errno value behind a GSpawnError code (EIO for the ones without one).
int ErrnoFromSpawnError(const GError* error);

}  // namespace platform
