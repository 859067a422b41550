#include "platform/files/nonblocking_output.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <string>

namespace platform {
namespace {

// A descriptor of its own for a pipe or terminal, opened anew through /proc with
// O_NONBLOCK: setting the flag on `fd` itself would change the open file that the shell and
// every other process on that terminal or pipe share. -1 when there is none to be had (a
// regular file never stalls and is written as it is; a socket is written with send).
int OpenNonBlocking(int fd) {
    struct stat st {};
    if (fstat(fd, &st) != 0) return -1;
    if (!S_ISFIFO(st.st_mode) && !S_ISCHR(st.st_mode)) return -1;
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    return open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}

bool IsSocket(int fd) {
    struct stat st {};
    return fstat(fd, &st) == 0 && S_ISSOCK(st.st_mode);
}

// write() to a pipe without a reader raises SIGPIPE, whose default ends the process. It is
// blocked for this thread during the write, and the one the write raised is taken back.
ssize_t WriteWithoutSigpipe(int fd, const char* data, std::size_t size) {
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
    const ssize_t n = write(fd, data, size);
    const int error = errno;
    if (n < 0 && error == EPIPE) {
        const timespec none{0, 0};
        sigtimedwait(&pipeSignal, nullptr, &none);
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    errno = error;
    return n;
}

}  // namespace

NonBlockingOutput::NonBlockingOutput(int fd, DroppedNotice notice, std::size_t keptBytes)
    : fd_(fd), ownsFd_(false), notice_(std::move(notice)), keptLimit_(keptBytes) {
    const int own = OpenNonBlocking(fd);
    if (own >= 0) {
        fd_ = own;
        ownsFd_ = true;
    } else {
        sendToSocket_ = IsSocket(fd);
    }
}

NonBlockingOutput::~NonBlockingOutput() {
    if (ownsFd_) close(fd_);
}

void NonBlockingOutput::WriteLine(std::string_view line) {
    std::lock_guard lock(mutex_);
    if (gone_) return;
    WriteKept();
    if (kept_.size() + line.size() + 1 > keptLimit_) {
        ++dropped_;
        return;
    }
    kept_.append(line);
    kept_ += '\n';
    WriteKept();
}

void NonBlockingOutput::Flush() {
    std::lock_guard lock(mutex_);
    if (!gone_) WriteKept();
}

std::size_t NonBlockingOutput::KeptBytes() const {
    std::lock_guard lock(mutex_);
    return kept_.size();
}

std::uint64_t NonBlockingOutput::DroppedLines() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

void NonBlockingOutput::WriteKept() {
    for (;;) {
        if (kept_.empty()) {
            // Drained: the lines dropped meanwhile are told, once.
            if (dropped_ == 0 || !notice_) return;
            kept_ = notice_(dropped_);
            dropped_ = 0;
        }
        ssize_t n;
        if (sendToSocket_) {
            n = send(fd_, kept_.data(), kept_.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        } else if (!ownsFd_) {
            // Neither our own non-blocking descriptor nor a socket: write only what the
            // output says it takes now.
            pollfd out{fd_, POLLOUT, 0};
            if (poll(&out, 1, 0) <= 0 || !(out.revents & POLLOUT)) return;
            n = WriteWithoutSigpipe(fd_, kept_.data(), kept_.size());
        } else {
            n = WriteWithoutSigpipe(fd_, kept_.data(), kept_.size());
        }
        if (n > 0) {
            kept_.erase(0, std::size_t(n));
            continue;
        }
        if (n == 0) return;  // nothing taken this time: a later call tries again
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        // Gone for good (no reader, an error of the device): nothing will be written.
        gone_ = true;
        kept_.clear();
        return;
    }
}

}  // namespace platform
