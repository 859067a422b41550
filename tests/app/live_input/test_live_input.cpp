// Live input through its threads: the reader over a real named pipe (heights, bad-line
// reports kept to one a second, the end told once), and the feed that hands the heights to
// the UI thread, a burst coalesced to its latest height.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <QTest>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "app/live_input/live_feed.h"
#include "app/live_input/live_input_reader.h"

namespace {

constexpr int kPatienceMs = 30000;

// What the reader told, collected from its thread.
struct Recorded {
    std::mutex mutex;  // between the reader thread and the test
    std::condition_variable changed;
    std::vector<double> heights;
    std::vector<std::string> messages;
    int ends = 0;

    app::LiveInputEvents Events() {
        app::LiveInputEvents events;
        events.height = [this](double h) { Note([&] { heights.push_back(h); }); };
        events.message = [this](const std::string& m) { Note([&] { messages.push_back(m); }); };
        events.ended = [this] { Note([&] { ++ends; }); };
        return events;
    }
    template <class F>
    void Note(F change) {
        {
            std::lock_guard lock(mutex);
            change();
        }
        changed.notify_all();
    }
    template <class P>
    bool WaitFor(P done) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::milliseconds(kPatienceMs), done);
    }
};

class LiveInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        pipe = (dir.path() + "/heights").toStdString();
        ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    }
    void TearDown() override {
        if (writer >= 0) close(writer);
    }
    // Not followed, the pipe ends with its writer; followed, it waits for the next one.
    std::unique_ptr<platform::FollowedSource> OpenPipe(bool follow = false) {
        auto opened = platform::FollowedSource::Open(pipe, follow);
        EXPECT_TRUE(opened.source) << opened.error;
        return std::move(opened.source);
    }
    // Opens the writing end (after the reader has opened its end) and writes `text`.
    void Send(const std::string& text) {
        if (writer < 0) writer = open(pipe.c_str(), O_WRONLY);
        ASSERT_GE(writer, 0);
        ASSERT_EQ(write(writer, text.data(), text.size()), ssize_t(text.size()));
    }
    void Hang() {
        close(writer);
        writer = -1;
    }

    QTemporaryDir dir;
    std::string pipe;
    int writer = -1;
};

TEST_F(LiveInputTest, ReaderTurnsLinesIntoHeightsReportsABadLineAndTellsTheEndOnce) {
    Recorded got;
    app::LiveInputReader reader(OpenPipe(), got.Events());
    reader.Start();
    Send("10\n  20.5 \n");
    Send("abc\n# a comment\n\n3");  // the last line has no line end yet
    Send("0\n-4e1");                // ... and ends with the input
    Hang();
    ASSERT_TRUE(got.WaitFor([&] { return got.ends > 0; }));
    reader.Stop();
    std::lock_guard lock(got.mutex);
    EXPECT_EQ(got.heights, (std::vector<double>{10, 20.5, 30, -40}));
    ASSERT_EQ(got.messages.size(), 1u);
    EXPECT_EQ(got.messages[0].rfind(pipe + ", line 3: ", 0), 0u) << got.messages[0];
    EXPECT_EQ(got.ends, 1);
}

TEST_F(LiveInputTest, ReaderReportsAFloodOfBadLinesOnceAndTheLatestASecondLater) {
    Recorded got;
    app::LiveInputReader reader(OpenPipe(), got.Events());
    reader.Start();
    std::string flood;
    for (int i = 0; i < 200; ++i) flood += "x\n";
    Send(flood + "7\n");
    // The input stays open and silent: the count is still told once the second is over.
    ASSERT_TRUE(got.WaitFor([&] { return got.messages.size() >= 2; }));
    {
        std::lock_guard lock(got.mutex);
        EXPECT_NE(got.messages[0].find("line 1:"), std::string::npos) << got.messages[0];
        // The second report names the latest of the lines held back, with the others' count.
        EXPECT_EQ(got.messages[1], pipe +
                                       ", line 200: expects a decimal number such as 37, -2.5 or "
                                       "1e-3, not 'x' (198 more bad lines since the last report)");
        EXPECT_EQ(got.heights, (std::vector<double>{7}));
        EXPECT_EQ(got.ends, 0);
    }
    reader.Stop();  // interrupts the wait on the open, silent pipe
    std::lock_guard lock(got.mutex);
    EXPECT_EQ(got.messages.size(), 2u);
    EXPECT_EQ(got.ends, 0);  // a stop is no end of the input
}

TEST_F(LiveInputTest, FeedHandsTheUiThreadTheLatestHeightOfABurstAndThenTheEnd) {
    std::vector<double> targets;  // UI thread only
    int ends = 0;
    int targetsAtEnd = -1;
    app::LiveFeed::Sinks sinks;
    sinks.target = [&](double h) { targets.push_back(h); };
    sinks.ended = [&] {
        ++ends;
        targetsAtEnd = int(targets.size());
    };
    sinks.message = [](const std::string&) {};
    app::LiveFeed feed(OpenPipe(), std::move(sinks), 30);
    feed.Start();

    constexpr int kLines = 20000;
    std::string burst;
    for (int i = 1; i <= kLines; ++i) burst += std::to_string(i) + "\n";
    Send(burst);
    Hang();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ends > 0; }, kPatienceMs));
    QTest::qWait(100);  // nothing more may come

    ASSERT_FALSE(targets.empty());
    EXPECT_EQ(targets.back(), kLines);  // the latest height always arrives
    EXPECT_EQ(targetsAtEnd, int(targets.size()));
    EXPECT_EQ(ends, 1);
    // Coalesced: one hand-over per frame interval at most, never one per line.
    EXPECT_LT(targets.size(), std::size_t(kLines / 10));
    for (std::size_t i = 1; i < targets.size(); ++i) EXPECT_LT(targets[i - 1], targets[i]);
    EXPECT_EQ(feed.LastHeight(), std::optional<double>(kLines));
}

// Writers that come and go on a followed pipe: each one's heights reach the UI thread, and
// after its last height the gauge hears that it went; the input never ends.
TEST_F(LiveInputTest, FeedTellsEachWriterThatGoesAfterItsLastHeight) {
    std::vector<std::string> seen;  // UI thread only
    app::LiveFeed::Sinks sinks;
    sinks.target = [&](double h) { seen.push_back(std::to_string(int(h))); };
    sinks.ended = [&] { seen.push_back("ended"); };
    sinks.writerClosed = [&] { seen.push_back("gone"); };
    sinks.message = [](const std::string&) {};
    app::LiveFeed feed(OpenPipe(true), std::move(sinks), 30);
    feed.Start();

    const auto seenNow = [&] {
        std::string text;
        for (const auto& s : seen) text += s + " ";
        return text;
    };
    Send("10\n");
    Hang();
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.size() >= 2; }, kPatienceMs)) << seenNow();
    Send("1\n2\n20");  // the last line ends with its writer
    Hang();
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.size() >= 4; }, kPatienceMs)) << seenNow();
    QTest::qWait(100);  // nothing more may come
    EXPECT_EQ(seenNow(), "10 gone 20 gone ");
}

}  // namespace
