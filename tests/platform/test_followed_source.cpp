// Sources of live input on real files and named pipes in a scratch folder: what opens and
// what does not, a file followed through growth, truncation and replacement, a pipe that
// waits for its first writer and ends with its last or, followed, goes on with the next
// one, and a stop that reaches a waiting read.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "platform/files/followed_source.h"

namespace {

using platform::FollowedSource;
using Status = FollowedSource::Status;
using std::chrono::milliseconds;

// Longer than a follow interval: a followed file is looked at within it.
constexpr milliseconds kSettle{3 * FollowedSource::kFollowInterval.count()};

class FollowedSourceTest : public ::testing::Test {
protected:
    std::string Path(const char* name) const { return (dir.path() + "/" + name).toStdString(); }

    static void Write(const std::string& path, const std::string& text,
                      std::ios::openmode mode = std::ios::app) {
        std::ofstream(path, std::ios::binary | mode) << text;
    }

    // Reads until something other than data comes (or `timeout` passes with none); returns
    // the bytes and leaves the status that ended the reading in `last`.
    static std::string Drain(FollowedSource& source, FollowedSource::ReadResult& last,
                             milliseconds timeout = milliseconds(50)) {
        std::string bytes;
        char buffer[7];  // small, so that reads are cut anywhere
        for (;;) {
            last = source.Read(buffer, sizeof buffer, timeout);
            if (last.status != Status::Data) return bytes;
            bytes.append(buffer, last.size);
        }
    }

    QTemporaryDir dir;
};

TEST_F(FollowedSourceTest, WhatCannotBeReadIsRefusedWithItsReason) {
    const std::string folder = Path("folder");
    mkdir(folder.c_str(), 0755);
    struct Case {
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {Path("missing"), "No such file or directory"},
        {folder, "it is a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto opened = FollowedSource::Open(c.path, true);
        EXPECT_FALSE(opened.source);
        EXPECT_NE(opened.error.find(c.path), std::string::npos) << opened.error;
        EXPECT_NE(opened.error.find(c.reason), std::string::npos) << opened.error;
    }
}

TEST_F(FollowedSourceTest, AFileThatIsNotFollowedEndsAtItsEnd) {
    const std::string path = Path("heights");
    Write(path, "10\n20\n30");
    auto opened = FollowedSource::Open(path, false);
    ASSERT_TRUE(opened.source) << opened.error;
    EXPECT_EQ(opened.source->kind(), FollowedSource::Kind::File);
    FollowedSource::ReadResult last;
    EXPECT_EQ(Drain(*opened.source, last), "10\n20\n30");
    EXPECT_EQ(last.status, Status::End);
    EXPECT_EQ(opened.source->Read(nullptr, 0).status, Status::End);  // and stays ended
}

TEST_F(FollowedSourceTest, AFollowedFileIsReadAsItGrowsIsTruncatedAndIsReplaced) {
    const std::string path = Path("heights");
    Write(path, "10\n");
    auto opened = FollowedSource::Open(path, true);
    ASSERT_TRUE(opened.source) << opened.error;
    FollowedSource& source = *opened.source;
    FollowedSource::ReadResult last;

    EXPECT_EQ(Drain(source, last), "10\n");
    EXPECT_EQ(last.status, Status::TimedOut);  // at its end, waiting for more

    Write(path, "20\n30\n");
    EXPECT_EQ(Drain(source, last, kSettle), "20\n30\n");
    EXPECT_EQ(last.status, Status::TimedOut);

    // Truncated, then refilled after the follower has seen it shorter.
    Write(path, "", std::ios::trunc);
    EXPECT_EQ(Drain(source, last, kSettle), "");
    ASSERT_EQ(last.status, Status::Restarted);
    EXPECT_NE(last.message.find("truncated"), std::string::npos);
    Write(path, "5\n");
    EXPECT_EQ(Drain(source, last, kSettle), "5\n");

    // Replaced: a new file renamed over the name; the old one's late lines do not count.
    const std::string fresh = Path("heights.new");
    Write(fresh, "70\n80\n");
    ASSERT_EQ(std::rename(fresh.c_str(), path.c_str()), 0);
    EXPECT_EQ(Drain(source, last, kSettle), "");
    ASSERT_EQ(last.status, Status::Restarted);
    EXPECT_NE(last.message.find("replaced"), std::string::npos);
    EXPECT_EQ(Drain(source, last, kSettle), "70\n80\n");
    Write(path, "90\n");
    EXPECT_EQ(Drain(source, last, kSettle), "90\n");
    EXPECT_EQ(last.status, Status::TimedOut);
}

TEST_F(FollowedSourceTest, ANamedPipeOpensAtOnceWaitsForItsWriterAndEndsWithItUnlessFollowed) {
    const std::string path = Path("pipe");
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    for (const bool follow : {false, true}) {
        SCOPED_TRACE(follow ? "followed" : "not followed");
        auto opened = FollowedSource::Open(path, follow);  // no writer yet: must not block
        ASSERT_TRUE(opened.source) << opened.error;
        EXPECT_EQ(opened.source->kind(), FollowedSource::Kind::Pipe);
        FollowedSource::ReadResult last;
        // No writer has come yet: that is no end.
        EXPECT_EQ(Drain(*opened.source, last), "");
        EXPECT_EQ(last.status, Status::TimedOut);

        const int writer = open(path.c_str(), O_WRONLY);
        ASSERT_GE(writer, 0);
        ASSERT_EQ(write(writer, "1\n2\n", 4), 4);
        EXPECT_EQ(Drain(*opened.source, last), "1\n2\n");
        EXPECT_EQ(last.status, Status::TimedOut);  // the writer is still there
        close(writer);
        EXPECT_EQ(Drain(*opened.source, last), "");
        EXPECT_EQ(last.status, follow ? Status::WriterGone : Status::End);
    }
}

// Writers one after another: each is read to its last byte, the pipe is open for the next
// while nothing is read, and a writer of more than the pipe holds does not block for good.
TEST_F(FollowedSourceTest, AFollowedPipeReadsEveryLaterWriter) {
    const std::string path = Path("pipe");
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    auto opened = FollowedSource::Open(path, true);
    ASSERT_TRUE(opened.source) << opened.error;
    FollowedSource& source = *opened.source;
    const auto writeAll = [&](const std::string& text) {
        const int writer = open(path.c_str(), O_WRONLY);  // blocks while there is no reader
        ASSERT_GE(writer, 0);
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t n = write(writer, text.data() + done, text.size() - done);
            ASSERT_GT(n, 0);
            done += std::size_t(n);
        }
        close(writer);
    };
    FollowedSource::ReadResult last;

    // A writer that comes and goes before the reader looks again.
    writeAll("10\n");
    EXPECT_EQ(Drain(source, last), "10\n");
    EXPECT_EQ(last.status, Status::WriterGone);
    writeAll("20\n");
    EXPECT_EQ(Drain(source, last), "20\n");
    EXPECT_EQ(last.status, Status::WriterGone);
    EXPECT_EQ(Drain(source, last), "");
    EXPECT_EQ(last.status, Status::TimedOut);  // waiting for the next one

    std::string big;
    while (big.size() < 200000) big += "30\n";
    std::thread third([&] { writeAll(big); });
    std::string read;
    do {
        read += Drain(source, last, milliseconds(5000));
    } while (last.status == Status::WriterGone && read.size() < big.size());
    third.join();
    EXPECT_EQ(read.size(), big.size());
    EXPECT_TRUE(read == big);
}

TEST_F(FollowedSourceTest, StopReachesAReadThatWaitsWithoutLimit) {
    const std::string pipe = Path("pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string file = Path("file");
    Write(file, "1\n");
    for (const std::string& path : {pipe, file}) {
        SCOPED_TRACE(path);
        auto opened = FollowedSource::Open(path, true);
        ASSERT_TRUE(opened.source) << opened.error;
        FollowedSource& source = *opened.source;
        Status status = Status::Data;
        std::thread reader([&] {
            char buffer[16];
            do {
                status = source.Read(buffer, sizeof buffer).status;
            } while (status == Status::Data);
        });
        std::this_thread::sleep_for(milliseconds(100));  // let it reach its wait
        source.Stop();
        reader.join();
        EXPECT_EQ(status, Status::Stopped);
    }
}

}  // namespace
