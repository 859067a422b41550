/*
 * Maps GLib's spawn error codes to errno values through one switch, with EIO as the fallback.
 */
#include "platform/desktop/spawn_errno.h"

#include <cerrno>

namespace platform {

int ErrnoFromSpawnError(const GError* error) {
    // Error codes are unique only within their domain, so a foreign code could match a case below
    // by its number alone.
    if (!error || error->domain != G_SPAWN_ERROR) return EIO;
    switch (error->code) {
        // EAGAIN is what fork() itself sets when a process limit is reached.
        case G_SPAWN_ERROR_FORK: return EAGAIN;
        case G_SPAWN_ERROR_ACCES: return EACCES;
        case G_SPAWN_ERROR_PERM: return EPERM;
        case G_SPAWN_ERROR_TOO_BIG: return E2BIG;
        case G_SPAWN_ERROR_NOEXEC: return ENOEXEC;
        case G_SPAWN_ERROR_NAMETOOLONG: return ENAMETOOLONG;
        case G_SPAWN_ERROR_NOENT: return ENOENT;
        case G_SPAWN_ERROR_NOMEM: return ENOMEM;
        case G_SPAWN_ERROR_NOTDIR: return ENOTDIR;
        case G_SPAWN_ERROR_LOOP: return ELOOP;
        case G_SPAWN_ERROR_TXTBUSY: return ETXTBSY;
        case G_SPAWN_ERROR_NFILE: return ENFILE;
        case G_SPAWN_ERROR_MFILE: return EMFILE;
        case G_SPAWN_ERROR_INVAL: return EINVAL;
        case G_SPAWN_ERROR_ISDIR: return EISDIR;
        case G_SPAWN_ERROR_LIBBAD: return ELIBBAD;
        default: return EIO;
    }
}

}  // namespace platform
