// Lines written to an output that may stall (a terminal paused with Ctrl-S, a pipe that
// nobody reads, a log reader that has stopped) without the writer ever waiting for it. What
// the output does not take at once is kept, up to a bound, and written by a later call;
// lines beyond the bound are dropped and counted, and once the output takes text again a
// notice of their number follows what was kept. An output that has gone (a pipe without a
// reader) drops everything, without a SIGPIPE.
//
// Any thread may write; calls are serialised, and none of them waits for the output.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace platform {

class NonBlockingOutput {
public:
    // The text of the notice, including its line end, for `dropped` lines.
    using DroppedNotice = std::function<std::string(std::uint64_t dropped)>;

    // Writes to `fd`, which stays open and the caller's; keeps at most `keptBytes`.
    NonBlockingOutput(int fd, DroppedNotice notice, std::size_t keptBytes = 64 * 1024);
    ~NonBlockingOutput();
    NonBlockingOutput(const NonBlockingOutput&) = delete;
    NonBlockingOutput& operator=(const NonBlockingOutput&) = delete;

    // Writes `line` and a line end, after whatever is kept from earlier calls.
    void WriteLine(std::string_view line);
    // Writes what is kept, as far as the output takes it now.
    void Flush();

    // Bytes kept for a later call, and lines dropped since the last notice.
    std::size_t KeptBytes() const;
    std::uint64_t DroppedLines() const;

private:
    void WriteKept();  // with mutex_ held

    int fd_;                     // where the bytes go: a non-blocking descriptor of the output...
    bool ownsFd_;                // ...of our own, when one could be opened
    bool sendToSocket_ = false;  // a socket: written with send(MSG_DONTWAIT) instead
    DroppedNotice notice_;
    std::size_t keptLimit_;
    // Serialises the writers (the reader thread's reports, the UI thread's); held only
    // around writes that never wait.
    mutable std::mutex mutex_;
    std::string kept_;
    std::uint64_t dropped_ = 0;
    bool gone_ = false;
};

}  // namespace platform
