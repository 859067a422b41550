// Sparkplug B end to end: a real Mosquitto broker, an edge node in Python whose payloads come
// from the program's own message definition, and the Sparkplug source with its feed. Birth,
// data by name and by alias, a value measured long ago, deaths, a new birth, a late will of an
// earlier session, and messages that went missing.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/live_input/reading_feed.h"
#include "app/live_input/sparkplug_source.h"
#include "tests/support/feed_record.h"
#include "tests/support/free_port.h"

// A namespace of its own rather than an unnamed one: the suite is compiled in one unit with
// the MQTT source's tests in a unity build, whose helpers have the same names.
namespace sparkplug_source_test {

constexpr int kPatienceMs = 20000;

// Children are started with posix_spawn, not QProcess: under ThreadSanitizer Qt's clone,
// which shares the parent's memory until the exec, leaves the sanitizer ignoring the locks
// the main thread takes afterwards, and it reports races on the data they guard.
class Child {
public:
    // Runs `args` with standard input and output on pipes of ours when `piped`.
    Child(const std::vector<std::string>& args, bool piped = false) {
        std::vector<char*> argv;
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        int in[2] = {-1, -1}, out[2] = {-1, -1};
        if (piped && pipe(in) == 0 && pipe(out) == 0) {
            posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
            posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
            for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
        }
        if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        if (piped) {
            close(in[0]);
            close(out[1]);
            input_ = in[1];
            output_ = out[0];
        }
    }
    ~Child() {
        if (input_ >= 0) close(input_);
        if (output_ >= 0) close(output_);
        if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    // The exit status once it has ended by itself, or -1.
    int Wait() {
        int status = 0;
        if (pid_ <= 0 || waitpid(pid_, &status, 0) != pid_) return -1;
        pid_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void Write(const std::string& text) const {
        if (write(input_, text.data(), text.size()) != ssize_t(text.size())) ADD_FAILURE() << "write";
    }
    // Waits up to `ms` for a line of output; empty when none came.
    std::string ReadLine(int ms) {
        QElapsedTimer waited;
        waited.start();
        while (buffer_.find('\n') == std::string::npos && waited.elapsed() < ms) {
            pollfd fd{output_, POLLIN, 0};
            if (poll(&fd, 1, 50) > 0) {
                char chunk[256];
                const ssize_t got = read(output_, chunk, sizeof chunk);
                if (got <= 0) break;
                buffer_.append(chunk, std::size_t(got));
            }
            QCoreApplication::processEvents();
        }
        const auto end = buffer_.find('\n');
        if (end == std::string::npos) return {};
        std::string line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        return line;
    }

private:
    pid_t pid_ = 0;
    int input_ = -1;
    int output_ = -1;
    std::string buffer_;
};

class Broker {
public:
    explicit Broker(const QTemporaryDir& dir) : port_(FreePort()) {
        const QString config = dir.filePath("broker.conf");
        QFile file(config);
        file.open(QIODevice::WriteOnly);
        file.write(QString("listener %1 127.0.0.1\nallow_anonymous true\nuser %2\n")
                       .arg(port_)
                       .arg(qEnvironmentVariable("USER", "root"))
                       .toUtf8());
        file.close();
        broker_ = std::make_unique<Child>(std::vector<std::string>{"mosquitto", "-c", config.toStdString()});
        // Ready when a publish goes through.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                Child probe({"mosquitto_pub", "-h", "127.0.0.1", "-p", std::to_string(port_), "-t",
                             "liftview/probe", "-m", "0"});
                return probe.Wait() == 0;
            },
            kPatienceMs));
    }
    int Port() const { return port_; }

private:
    int port_;
    std::unique_ptr<Child> broker_;
};

class EdgeNode {
public:
    EdgeNode(const QTemporaryDir& dir, int port) {
        // The Python module from the same message definition the program compiles.
        Child protoc({"protoc", "--proto_path=" QT_TESTCASE_SOURCEDIR "/../../app/live_input",
                      "--python_out=" + dir.path().toStdString(), "sparkplug_b.proto"});
        EXPECT_EQ(protoc.Wait(), 0);
        node_ = std::make_unique<Child>(
            std::vector<std::string>{"/usr/bin/python3",
                                     QT_TESTCASE_SOURCEDIR "/live_input/sparkplug_edge_node.py",
                                     dir.path().toStdString(), std::to_string(port), "site",
                                     "crane7", "hoist"},
            true);
    }
    // Sends one message (see sparkplug_edge_node.py) and waits until it is out.
    void Say(const QString& command) {
        node_->Write(command.toStdString() + "\n");
        ASSERT_EQ(node_->ReadLine(kPatienceMs), "sent") << command.toStdString();
    }

private:
    std::unique_ptr<Child> node_;
};

TEST(SparkplugSource, FollowsBirthDataDeathAndSequenceOfAnEdgeNode) {
    QTemporaryDir dir;
    Broker broker(dir);
    EdgeNode node(dir, broker.Port());
    FeedRecord seen;
    app::ReadingFeed feed(seen.Sinks(), 1);
    app::SparkplugInput input;
    input.mqtt.address.host = "127.0.0.1";
    input.mqtt.address.port = broker.Port();
    input.group = "site";
    input.node = "crane7";
    input.device = "hoist";
    input.metric = "Hook/Height";
    app::SparkplugSource source(input, feed);
    source.Start();

    // Births until the subscription is in place: the metric's value from the device's birth.
    QElapsedTimer waited;
    waited.start();
    while (!seen.Last(12.5) && waited.elapsed() < kPatienceMs) {
        node.Say("nbirth 0");
        node.Say("dbirth Hook/Height 7 12.5");
        QTest::qWait(100);
    }
    ASSERT_TRUE(seen.Last(12.5)) << seen.Told();
    // Subscribed now: a whole session from its birth.
    node.Say("nbirth 0");
    node.Say("dbirth Hook/Height 7 12.75");
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.Last(12.75); }, kPatienceMs)) << seen.Told();

    // Data by name, then by the alias of the birth; a value measured a minute ago keeps
    // its time (the gauge shows it stale).
    node.Say("ddata-name Hook/Height 20");
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.Last(20); }, kPatienceMs)) << seen.Told();
    node.Say("ddata-alias 7 21");
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.Last(21); }, kPatienceMs)) << seen.Told();
    const qint64 minuteAgo = QDateTime::currentMSecsSinceEpoch() - 60000;
    node.Say(QString("ddata-at 7 22 %1").arg(minuteAgo));
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.Last(22); }, kPatienceMs)) << seen.Told();
    ASSERT_TRUE(seen.measured.back().measuredAt);
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(
                  seen.measured.back().measuredAt->time_since_epoch())
                  .count(),
              minuteAgo);
    EXPECT_TRUE(seen.losses.empty()) << seen.Told();

    // The will of an earlier session is no death of this one.
    node.Say("ndeath 5");
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.MessagesWith("earlier session") == 1; },
                                kPatienceMs))
        << seen.Told();
    EXPECT_TRUE(seen.losses.empty()) << seen.Told();

    // The node's own death: lost at once.
    node.Say("ndeath 0");
    QElapsedTimer sinceDeath;
    sinceDeath.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !seen.losses.empty(); }, kPatienceMs));
    std::printf("NDEATH out to the reading lost: %lld ms\n", sinceDeath.elapsed());
    EXPECT_EQ(seen.losses, std::vector<std::string>{"节点离线"});
    EXPECT_EQ(seen.MessagesWith("spb://127.0.0.1:" + std::to_string(broker.Port()) +
                                "/site/crane7/hoist/Hook/Height: the edge node crane7 is "
                                "offline; the reading is lost"),
              1)
        << seen.Told();

    // Born again: live again.
    node.Say("nbirth 1");
    node.Say("dbirth Hook/Height 7 30");
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.Last(30); }, kPatienceMs)) << seen.Told();

    // The device dies and is born again.
    node.Say("ddeath");
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.losses.size() == 2; }, kPatienceMs));
    EXPECT_EQ(seen.losses.back(), "设备离线");
    node.Say("dbirth Hook/Height 7 31");
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.Last(31); }, kPatienceMs)) << seen.Told();

    // A message went missing: lost, and the values wait for the node's next birth.
    node.Say("skip");
    node.Say("ddata-alias 7 32");
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.losses.size() == 3; }, kPatienceMs));
    EXPECT_EQ(seen.losses.back(), "序号中断");
    EXPECT_EQ(seen.MessagesWith("(seq 5 where 4 was due)"), 1) << seen.Told();
    node.Say("ddata-alias 7 33");
    QTest::qWait(300);
    EXPECT_TRUE(seen.Last(31)) << seen.Told();
    node.Say("nbirth 2");
    node.Say("dbirth Hook/Height 7 34");
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.Last(34); }, kPatienceMs)) << seen.Told();
    EXPECT_EQ(seen.losses.size(), 3u) << seen.Told();
}

}  // namespace sparkplug_source_test
