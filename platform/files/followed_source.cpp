#include "platform/files/followed_source.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

std::string ErrnoText(int error) {
    return std::strerror(error);
}

// Deadlines are plain time points; the largest one stands for none.
constexpr Clock::time_point kNoDeadline = Clock::time_point::max();

Clock::time_point DeadlineAfter(std::optional<std::chrono::milliseconds> timeout) {
    return timeout ? Clock::now() + *timeout : kNoDeadline;
}

// The time left until `deadline`, or none when there is no deadline.
std::optional<std::chrono::milliseconds> Remaining(Clock::time_point deadline) {
    if (deadline == kNoDeadline) return std::nullopt;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? left : std::chrono::milliseconds(0);
}

int PollTimeout(std::optional<std::chrono::milliseconds> timeout) {
    return timeout ? int(timeout->count()) : -1;
}

}  // namespace

FollowedSource::Opened FollowedSource::Open(const std::string& path, bool follow) {
    const int stopFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (stopFd < 0) return {nullptr, "cannot make a stop signal: " + ErrnoText(errno)};
    auto refuse = [stopFd](std::string why) {
        close(stopFd);
        return Opened{nullptr, std::move(why)};
    };

    if (path == "-") {
        struct stat st {};
        if (fstat(STDIN_FILENO, &st) != 0)
            return refuse("cannot read standard input: " + ErrnoText(errno));
        if (S_ISDIR(st.st_mode)) return refuse("cannot read standard input: it is a folder");
        // Standard input is never followed: it has no name to find a replacement by, and a
        // file given as standard input ends at its end like `cat` would see it.
        return {
            std::unique_ptr<FollowedSource>(new FollowedSource(
                STDIN_FILENO, false, Kind::StandardInput, path, "standard input", false, stopFd)),
            {}};
    }

    // Non-blocking, so that a named pipe opens without waiting for its first writer.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return refuse("cannot open " + path + ": " + ErrnoText(errno));
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        const int error = errno;
        close(fd);
        return refuse("cannot open " + path + ": " + ErrnoText(error));
    }
    Kind kind;
    if (S_ISREG(st.st_mode)) {
        kind = Kind::File;
        // Reads of a regular file never wait; blocking mode keeps them simple.
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    } else if (S_ISFIFO(st.st_mode)) {
        kind = Kind::Pipe;
    } else if (S_ISCHR(st.st_mode)) {
        kind = Kind::Device;
    } else {
        close(fd);
        return refuse("cannot read " + path + ": " +
                      (S_ISDIR(st.st_mode) ? std::string("it is a folder")
                                           : std::string("not a file, pipe or device")));
    }
    return {std::unique_ptr<FollowedSource>(
                new FollowedSource(fd, true, kind, path, path,
                                   follow && (kind == Kind::File || kind == Kind::Pipe), stopFd)),
            {}};
}

FollowedSource::FollowedSource(int fd, bool ownsFd, Kind kind, std::string path, std::string name,
                               bool follow, int stopFd)
    : fd_(fd),
      ownsFd_(ownsFd),
      kind_(kind),
      path_(std::move(path)),
      name_(std::move(name)),
      follow_(follow),
      stopFd_(stopFd) {}

FollowedSource::~FollowedSource() {
    if (ownsFd_ && fd_ >= 0) close(fd_);
    if (stopFd_ >= 0) close(stopFd_);
}

void FollowedSource::Stop() {
    const std::uint64_t one = 1;
    // An eventfd counter cannot overflow from a handful of stops; the result is of no use.
    [[maybe_unused]] const ssize_t written = write(stopFd_, &one, sizeof one);
}

bool FollowedSource::StopRequested() const {
    pollfd stop{stopFd_, POLLIN, 0};
    return poll(&stop, 1, 0) > 0;
}

bool FollowedSource::WaitReadable(int fd, std::optional<std::chrono::milliseconds> timeout,
                                  bool& timedOut) {
    timedOut = false;
    const Clock::time_point deadline = DeadlineAfter(timeout);
    for (;;) {
        pollfd fds[2] = {{stopFd_, POLLIN, 0}, {fd, POLLIN, 0}};
        const int count = poll(fds, fd >= 0 ? 2 : 1, PollTimeout(Remaining(deadline)));
        if (count < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (fds[0].revents != 0) return false;
        if (fd >= 0 && fds[1].revents != 0) return true;
        if (deadline != kNoDeadline && Clock::now() >= deadline) {
            timedOut = true;
            return false;
        }
    }
}

FollowedSource::ReadResult FollowedSource::Read(char* buffer, std::size_t capacity,
                                                std::optional<std::chrono::milliseconds> timeout) {
    const Clock::time_point deadline = DeadlineAfter(timeout);
    for (;;) {
        if (StopRequested()) return ReadResult(Status::Stopped);
        if (ended_) return ReadResult(Status::End);

        if (kind_ != Kind::File) {
            bool timedOut = false;
            if (!WaitReadable(fd_, Remaining(deadline), timedOut))
                return ReadResult(timedOut ? Status::TimedOut : Status::Stopped);
        }
        const ssize_t n = read(fd_, buffer, capacity);
        if (n > 0) {
            offset_ += n;
            return ReadResult(Status::Data, std::size_t(n));
        }
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            ended_ = true;
            return ReadResult(Status::Failed, 0, "cannot read " + name_ + ": " + ErrnoText(errno));
        }
        if (!follow_) {
            // A pipe whose last writer has gone, or the end of standard input or a file.
            ended_ = true;
            return ReadResult(Status::End);
        }
        if (kind_ == Kind::Pipe) return ReopenPipe();
        if (auto result = FollowAtEnd(Remaining(deadline))) return *result;
    }
}

FollowedSource::ReadResult FollowedSource::ReopenPipe() {
    // A pipe whose writers have all gone reads as ended for good on this descriptor (poll
    // reports a hang-up at once, every time). A new descriptor waits for the next writer:
    // it is opened before the old one is closed, so the pipe never lacks a reader, a writer
    // that comes meanwhile neither blocks nor fails, and what it writes stays in the pipe.
    const int fd = open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    struct stat st {};
    if (fd < 0 || fstat(fd, &st) != 0 || !S_ISFIFO(st.st_mode)) {
        const std::string why = fd < 0 ? ErrnoText(errno) : std::string("no longer a named pipe");
        if (fd >= 0) close(fd);
        ended_ = true;
        return ReadResult(Status::Failed, 0, "cannot open " + name_ + " again: " + why);
    }
    close(fd_);
    fd_ = fd;
    return ReadResult(Status::WriterGone);
}

std::optional<FollowedSource::ReadResult> FollowedSource::FollowAtEnd(
    std::optional<std::chrono::milliseconds> timeout) {
    struct stat current {};
    if (fstat(fd_, &current) == 0 && current.st_size < offset_) {
        lseek(fd_, 0, SEEK_SET);
        offset_ = 0;
        return ReadResult(Status::Restarted, 0,
                          name_ + " was truncated; reading it from its start");
    }
    // A file written anew and renamed over the old one (how editors and many loggers save)
    // is a new file under the same name; the old one has been read to its end.
    struct stat named {};
    if (stat(path_.c_str(), &named) == 0 && S_ISREG(named.st_mode) &&
        (named.st_ino != current.st_ino || named.st_dev != current.st_dev)) {
        const int fd = open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
        if (fd >= 0) {
            close(fd_);
            fd_ = fd;
            offset_ = 0;
            return ReadResult(Status::Restarted, 0,
                              name_ + " was replaced; reading the new file from its start");
        }
    }
    // Nothing new: look again after the follow interval, or sooner when the caller's time
    // is up. A missing file (removed, about to be replaced) is looked for again the same way.
    std::chrono::milliseconds wait = kFollowInterval;
    if (timeout && *timeout < wait) wait = *timeout;
    bool timedOut = false;
    WaitReadable(-1, wait, timedOut);
    if (!timedOut) return ReadResult(Status::Stopped);
    if (timeout && *timeout <= wait) return ReadResult(Status::TimedOut);
    return std::nullopt;
}

}  // namespace platform
