// Cuts a byte stream into numbered lines. A line keeps at most `maxBytes` bytes before its
// line end ("\n" or "\r\n"); a longer one is handed on, flagged and cut, as soon as it
// passes the limit, and the rest of it is dropped as it arrives, so input without line ends
// never makes memory grow and is reported while it still flows. A UTF-8 byte-order mark at
// the very start of the stream is no part of its first line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace app {

struct InputLine {
    std::uint64_t number = 0;  // 1 for the first line of the stream (or of a restart)
    std::string text;          // without its line end; cut to the limit when too long
    bool tooLong = false;      // the line held more than the limit
};

class LineSplitter {
public:
    using Emit = std::function<void(const InputLine&)>;

    explicit LineSplitter(std::size_t maxBytes);

    // Appends bytes; `deliver` receives every line they complete, in order.
    void Feed(std::string_view bytes, const Emit& deliver);
    // The stream has ended: a last line without a line end is completed.
    void Finish(const Emit& deliver);
    // The stream starts over (a followed file was truncated or replaced, a pipe has a new
    // writer): an unfinished line is dropped and numbering begins again at 1.
    void Restart();

private:
    void FeedLines(std::string_view bytes, const Emit& deliver);
    bool PendingIsTooLong() const;
    void Complete(const Emit& deliver, bool tooLong);

    std::size_t maxBytes_;
    std::string pending_;  // the unfinished line, at most maxBytes_ + 1 bytes (room for a '\r')
    bool skipping_ = false;        // the rest of a line already handed on as too long
    bool atStart_ = true;          // no byte of the stream has been taken yet...
    std::size_t markMatched_ = 0;  // ...but for this many of a byte-order mark
    std::uint64_t lineNumber_ = 0;
};

}  // namespace app
