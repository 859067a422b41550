// A source of bytes that a program reads as they come: standard input ("-"), a named pipe,
// a character device, or a regular file that is followed as it grows, the way `tail -F`
// follows one (a truncated file is read again from its start, a file replaced under its name
// is read from the start of the new one).
//
// Opening never blocks: a named pipe without a writer opens at once, and its reader waits
// for the first writer in Read. A followed named pipe is opened again each time its last
// writer has gone, so the next writer is read too (and none blocks on a pipe that nobody
// reads); one that is not followed ends then. Standard input and a device end when they
// end; a followed file never ends, a file that is not followed ends at its end.
//
// Read runs on one thread at a time (the reader's own); Stop may be called from any thread.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace platform {

class FollowedSource {
public:
    enum class Kind { StandardInput, Pipe, Device, File };

    struct Opened {
        std::unique_ptr<FollowedSource> source;  // set when the source could be opened
        std::string error;                       // why not, otherwise
    };

    // Opens `path` ("-" for standard input) for reading. `follow`: whether a regular file is
    // followed past its end and a named pipe past the end of each writer; otherwise they
    // end there.
    static Opened Open(const std::string& path, bool follow);

    ~FollowedSource();
    FollowedSource(const FollowedSource&) = delete;
    FollowedSource& operator=(const FollowedSource&) = delete;

    enum class Status {
        Data,        // `size` bytes were read into the buffer
        End,         // the source has ended; every later Read says so again
        Restarted,   // a followed file was truncated or replaced: the next bytes are its start
        WriterGone,  // a followed pipe's writers have all gone; the next bytes are a new writer's
        TimedOut,    // nothing came within the time given
        Stopped,     // Stop was called
        Failed,      // a read failed; `message` says why; the source counts as ended
    };
    struct ReadResult {
        explicit ReadResult(Status status = Status::End, std::size_t size = 0,
                            std::string message = {})
            : status(status), size(size), message(std::move(message)) {}
        Status status;
        std::size_t size;
        std::string message;  // for Restarted and Failed
    };

    // Waits for bytes, the end, a restart or Stop, at most `timeout` when one is given.
    ReadResult Read(char* buffer, std::size_t capacity,
                    std::optional<std::chrono::milliseconds> timeout = std::nullopt);

    // Makes the Read under way, and every later one, return Stopped. Any thread.
    void Stop();

    Kind kind() const { return kind_; }
    // How messages name the source: the path, or "standard input".
    const std::string& name() const { return name_; }

    // How often a followed file at its end is checked for growth, truncation and replacement.
    static constexpr std::chrono::milliseconds kFollowInterval{200};

private:
    FollowedSource(int fd, bool ownsFd, Kind kind, std::string path, std::string name, bool follow,
                   int stopFd);
    // Waits until the descriptor is readable or the stop signal comes; false on stop or when
    // the time is up (`timedOut` tells which).
    bool WaitReadable(int fd, std::optional<std::chrono::milliseconds> timeout, bool& timedOut);
    std::optional<ReadResult> FollowAtEnd(std::optional<std::chrono::milliseconds> timeout);
    ReadResult ReopenPipe();
    bool StopRequested() const;

    int fd_ = -1;
    bool ownsFd_ = true;  // standard input stays open for the rest of the process
    Kind kind_;
    std::string path_;
    std::string name_;
    bool follow_ = false;  // a followed file or named pipe
    bool ended_ = false;
    long long offset_ = 0;  // bytes of the current file read so far (followed files)
    // An eventfd: written once by Stop, watched by every wait, so a stop reaches a reader
    // blocked in poll at once.
    int stopFd_ = -1;
};

}  // namespace platform
