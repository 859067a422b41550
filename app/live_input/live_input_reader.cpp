/*
 * Runs a loop on a thread of its own that reads chunks from the source, cuts them into lines and
 * turns these into height events or messages. The splitter, the reports and the buffer live on
 * that thread's stack, so they need no lock. A stopped source ends the loop silently; an ended or
 * failed one first hands on what is left, then calls ended.
 */
#include "app/live_input/live_input_reader.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>

#include "app/live_input/bad_line_reports.h"
#include "app/live_input/height_line.h"
#include "app/live_input/line_splitter.h"
#include "platform/threads/thread_name.h"

namespace app {

LiveInputReader::LiveInputReader(std::unique_ptr<platform::FollowedSource> source,
                                 LiveInputEvents events)
    : source_(std::move(source)), events_(std::move(events)) {}

LiveInputReader::~LiveInputReader() {
    Stop();
}

void LiveInputReader::Start() {
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
}

void LiveInputReader::Stop() {
    // Before the join: the loop may be waiting in Read without a timeout, and the join would then
    // wait with it.
    source_->Stop();
    if (thread_.joinable()) thread_.join();
}

void LiveInputReader::Run() {
    platform::NameThisThread("live-input");
    using Clock = BadLineReports::Clock;
    LineSplitter splitter(kMaxHeightLineBytes);
    BadLineReports reports;
    const auto handle = [&](const InputLine& line) {
        const HeightLine read = ReadHeightLine(line, source_->name());
        if (read.kind == HeightLine::Kind::Height) {
            events_.height(read.value);
        } else if (read.kind == HeightLine::Kind::Bad) {
            // No text comes back while a report is held back; the timeout below brings it out
            // later.
            if (auto text = reports.Add(read.problem, Clock::now())) events_.message(*text);
        }
    };

    std::array<char, 4096> buffer;
    for (;;) {
        // While bad lines are held back, wake when the latest may be reported, so it is
        // told even if the input falls silent.
        std::optional<std::chrono::milliseconds> timeout;
        // Rounded up, so that 0.4 ms left waits 1 ms instead of waking early with 0; a time
        // already past becomes 0, not negative.
        if (const auto due = reports.HeldBackDue())
            timeout = std::max(std::chrono::milliseconds(0),
                               std::chrono::ceil<std::chrono::milliseconds>(*due - Clock::now()));
        const auto result = source_->Read(buffer.data(), buffer.size(), timeout);
        switch (result.status) {
            case platform::FollowedSource::Status::Data:
                splitter.Feed(std::string_view(buffer.data(), result.size), handle);
                break;
            case platform::FollowedSource::Status::WriterGone:
                // The writer's last line may lack its line end; the next writer starts anew.
                splitter.Finish(handle);
                splitter.Restart();
                if (events_.writerClosed) events_.writerClosed();
                break;
            case platform::FollowedSource::Status::Restarted:
                // No Finish here, so the cut-off line is not handed on as if it were whole.
                splitter.Restart();
                events_.message(result.message);
                break;
            case platform::FollowedSource::Status::TimedOut:
                if (auto text = reports.TakeHeldBack(Clock::now())) events_.message(*text);
                break;
            case platform::FollowedSource::Status::Stopped:
                return;
            case platform::FollowedSource::Status::Failed:
                events_.message(result.message);
                [[fallthrough]];
            case platform::FollowedSource::Status::End:
                splitter.Finish(handle);
                // No later round could tell what is still held back, so it goes out before ended.
                if (auto text = reports.TakeHeldBack(Clock::now(), true)) events_.message(*text);
                events_.ended();
                return;
        }
    }
}

}  // namespace app
