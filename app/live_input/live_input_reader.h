// Reads live input on a thread of its own: bytes from a followed source become lines, lines
// become heights, bad lines become reports (at most one a second), a pipe's writer that goes
// away (a new one may come) is told each time, and the end of the input is told once.
// Nothing here waits on the caller's thread: Stop interrupts a waiting read.
//
// The events run on the reader thread; whoever receives them hands them over to their own
// thread (the live feed does, by queued calls).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/files/followed_source.h"

namespace app {

struct LiveInputEvents {
    std::function<void(double height)> height;             // a valid line's height
    std::function<void(const std::string& text)> message;  // a line for the user (stderr)
    std::function<void()> ended;                           // once, after the last height
    // A followed pipe's writers have all gone, after their last height; the pipe is open for
    // the next writer. Optional.
    std::function<void()> writerClosed;
};

class LiveInputReader {
public:
    LiveInputReader(std::unique_ptr<platform::FollowedSource> source, LiveInputEvents events);
    // Stops and joins the thread.
    ~LiveInputReader();
    LiveInputReader(const LiveInputReader&) = delete;
    LiveInputReader& operator=(const LiveInputReader&) = delete;

    // Starts the reader thread; once.
    void Start();
    // Interrupts the reader and waits until its thread has ended; no event comes after it.
    // Safe to call more than once and before Start.
    void Stop();

    const std::string& SourceName() const { return source_->name(); }

private:
    void Run();

    std::unique_ptr<platform::FollowedSource> source_;
    LiveInputEvents events_;
    std::thread thread_;
};

}  // namespace app
