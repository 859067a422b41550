#include "platform/files/standard_descriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

bool IsClosed(int fd) {
    return fcntl(fd, F_GETFD) == -1 && errno == EBADF;
}

// /dev/null on `fd`: open gives the lowest free number, which is `fd` when every lower
// standard descriptor is open (they are held in order); dup2 covers the rest.
void HoldWithNull(int fd) {
    const int null = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (null < 0 || null == fd) return;
    dup2(null, fd);
    close(null);
}

}  // namespace

ClosedStandardDescriptors HoldStandardDescriptors() {
    ClosedStandardDescriptors closed;
    bool* flags[] = {&closed.input, &closed.output, &closed.error};
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        *flags[fd] = IsClosed(fd);
        if (*flags[fd]) HoldWithNull(fd);
    }
    return closed;
}

}  // namespace platform
