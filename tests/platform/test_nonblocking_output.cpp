// Output that never waits, on a real pipe: one that nobody reads keeps what it can and
// drops the rest, tells how many lines it dropped once read again, and a pipe without a
// reader takes nothing and raises no SIGPIPE.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/files/nonblocking_output.h"

namespace {

struct Pipe {
    Pipe() { EXPECT_EQ(pipe2(fds, O_CLOEXEC), 0); }
    ~Pipe() {
        for (int fd : fds)
            if (fd >= 0) close(fd);
    }
    // Everything that is in the pipe now.
    std::string Drain() {
        fcntl(fds[0], F_SETFL, O_NONBLOCK);
        std::string text;
        char buffer[4096];
        ssize_t n;
        while ((n = read(fds[0], buffer, sizeof buffer)) > 0) text.append(buffer, std::size_t(n));
        return text;
    }
    int fds[2] = {-1, -1};
};

std::string Notice(std::uint64_t dropped) {
    return std::to_string(dropped) + " dropped\n";
}

TEST(NonBlockingOutput, AStalledPipeKeepsWhatItCanDropsTheRestAndTellsTheCountLater) {
    Pipe pipe;
    const std::string line(1000, 'x');
    platform::NonBlockingOutput output(pipe.fds[1], Notice, 8 * 1024);
    // Far more than the pipe (64 KiB) and the kept bytes hold: none of it may wait.
    for (int i = 0; i < 500; ++i) output.WriteLine(line);
    const std::uint64_t dropped = output.DroppedLines();
    EXPECT_GT(dropped, 0u);
    EXPECT_LE(output.KeptBytes(), 8u * 1024);

    // Once read, the kept lines follow whole, then the notice of the dropped ones, once.
    std::string all = pipe.Drain();
    output.WriteLine("after");
    all += pipe.Drain();
    std::string expected;
    for (std::uint64_t i = 0; i < 500 - dropped; ++i) expected += line + "\n";
    expected += Notice(dropped) + "after\n";
    EXPECT_TRUE(all == expected) << all.size() << " bytes against " << expected.size();
    EXPECT_EQ(output.DroppedLines(), 0u);
    EXPECT_EQ(output.KeptBytes(), 0u);
}

TEST(NonBlockingOutput, APipeWithoutAReaderTakesNothingAndRaisesNoSignal) {
    Pipe pipe;
    close(pipe.fds[0]);
    pipe.fds[0] = -1;
    platform::NonBlockingOutput output(pipe.fds[1], Notice);
    output.WriteLine("lost");  // the default action of SIGPIPE would end the test here
    output.WriteLine("lost too");
    EXPECT_EQ(output.KeptBytes(), 0u);
}

}  // namespace
