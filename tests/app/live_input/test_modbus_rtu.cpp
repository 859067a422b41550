// Modbus RTU end to end: the program's Modbus source on one end of a socat pseudo-terminal
// pair, a pymodbus serial server on the other. Formats, scale and offset; an exception reply;
// a server that stops answering; the line itself gone (the pty closed) and back.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <string>
#include <vector>

#include "app/live_input/modbus_source.h"
#include "app/live_input/reading_feed.h"
#include "tests/support/feed_record.h"

namespace {

constexpr int kPatienceMs = 20000;

// Two linked pseudo-terminals: the program opens `Device()`, the server `ServerEnd()`.
class SerialLine {
public:
    explicit SerialLine(const QTemporaryDir& dir)
        : device_(dir.filePath("ttyHoist")), serverEnd_(dir.filePath("ttyEncoder")) {
        Open();
    }
    ~SerialLine() { Close(); }
    void Open() {
        process_.start("socat", {"pty,raw,echo=0,link=" + device_,
                                 "pty,raw,echo=0,link=" + serverEnd_});
        ASSERT_TRUE(process_.waitForStarted());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return QFileInfo::exists(device_) && QFileInfo::exists(serverEnd_); },
            kPatienceMs));
    }
    // The adapter pulled: both ends and their links go.
    void Close() {
        process_.terminate();
        process_.waitForFinished();
        QFile::remove(device_);
        QFile::remove(serverEnd_);
    }
    const QString& Device() const { return device_; }
    const QString& ServerEnd() const { return serverEnd_; }

private:
    QString device_;
    QString serverEnd_;
    QProcess process_;
};

// Unit 1 on the line's far end, with the registers given (see modbus_server.py).
class RtuServer {
public:
    RtuServer(const SerialLine& line, const QStringList& registers) {
        process_.start("/usr/bin/python3",
                       QStringList{QT_TESTCASE_SOURCEDIR "/../e2e/modbus_server.py",
                                   "serial:" + line.ServerEnd(), "1"} +
                           registers);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                process_.waitForReadyRead(10);
                listening_ += process_.readAllStandardOutput();
                return listening_.contains("listening") ||
                       process_.state() == QProcess::NotRunning;
            },
            kPatienceMs));
        EXPECT_TRUE(listening_.contains("listening")) << process_.readAllStandardError().data();
    }
    ~RtuServer() { Stop(); }
    // The encoder stops answering; the line stays.
    void Stop() {
        process_.kill();
        process_.waitForFinished();
    }

private:
    QProcess process_;
    QByteArray listening_;
};

app::ModbusInput InputOn(const SerialLine& line, int address) {
    app::ModbusInput input;
    app::SerialLine serial;
    serial.device = line.Device().toStdString();
    input.address.serial = serial;
    input.address.unit = 1;
    input.address.address = address;
    input.poll = std::chrono::milliseconds(100);
    input.timeout = std::chrono::milliseconds(300);
    return input;
}

const QStringList kRegisters = {"hr=10:1234", "ir=5:77",         "hr=20:0,150",
                                "hr=30:150,0", "hr=40:0x4216,0", "hr=50:0,0x4216",
                                "hr=60:0xFFFE"};

TEST(ModbusRtu, EachFormatWordOrderAndScaleGivesTheRegistersHeight) {
    QTemporaryDir dir;
    SerialLine line(dir);
    RtuServer server(line, kRegisters);
    struct Case {
        int address;
        app::RegisterKind kind;
        app::RegisterFormat format;
        app::WordOrder order;
        double scale, offset;
        double height;
    };
    using F = app::RegisterFormat;
    using O = app::WordOrder;
    const Case cases[] = {
        {10, app::RegisterKind::Holding, F::Int16, O::Big, 0.1, 5, 128.4},
        {5, app::RegisterKind::Input, F::Uint16, O::Big, 1, 0, 77},
        {20, app::RegisterKind::Holding, F::Int32, O::Big, 1, 0, 150},
        {30, app::RegisterKind::Holding, F::Uint32, O::Little, 1, 0, 150},
        {40, app::RegisterKind::Holding, F::Float32, O::Big, 1, 0, 37.5},
        {50, app::RegisterKind::Holding, F::Float32, O::Little, 2, -1, 74},
        {60, app::RegisterKind::Holding, F::Int16, O::Big, 0.5, 0, -1},
    };
    for (const Case& c : cases) {
        FeedRecord seen;
        app::ReadingFeed feed(seen.Sinks(), 30);
        app::ModbusInput input = InputOn(line, c.address);
        input.kind = c.kind;
        input.scaling = {c.format, c.order, c.scale, c.offset};
        app::ModbusSource source(input, feed);
        source.Start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return seen.HasHeight(c.height); }, kPatienceMs))
            << "register " << c.address << " wanted " << c.height << "\n" << seen.Told();
        EXPECT_TRUE(seen.losses.empty()) << seen.Told();
        source.Stop();
    }
}

TEST(ModbusRtu, AnExceptionReplyLosesTheReadingWithItsCodeOnce) {
    QTemporaryDir dir;
    SerialLine line(dir);
    RtuServer server(line, kRegisters);
    FeedRecord seen;
    app::ReadingFeed feed(seen.Sinks(), 30);
    app::ModbusSource source(InputOn(line, 500), feed);
    source.Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !seen.losses.empty(); }, kPatienceMs));
    EXPECT_EQ(seen.losses.front(), "设备异常 2");
    EXPECT_EQ(seen.MessagesWith("exception illegal data address; the reading is lost until the "
                                "device answers"),
              1)
        << seen.Told();
    // Tried again at the back-off (1 s, then 2 s): still told once.
    QTest::qWait(3500);
    EXPECT_EQ(seen.losses.size(), 1u);
    EXPECT_EQ(seen.MessagesWith("reading is lost"), 1) << seen.Told();
    EXPECT_TRUE(seen.heights.empty());
}

TEST(ModbusRtu, AServerThatStopsAnsweringIsLostAndReadAgainWhenItAnswers) {
    QTemporaryDir dir;
    SerialLine line(dir);
    auto server = std::make_unique<RtuServer>(line, kRegisters);
    FeedRecord seen;
    app::ReadingFeed feed(seen.Sinks(), 30);
    app::ModbusSource source(InputOn(line, 10), feed);
    source.Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.HasHeight(1234); }, kPatienceMs)) << seen.Told();

    server->Stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !seen.losses.empty(); }, kPatienceMs));
    EXPECT_EQ(seen.losses, std::vector<std::string>{"无应答"});
    EXPECT_EQ(seen.MessagesWith("no answer within 0.3 s; the reading is lost until the device "
                                "answers"),
              1)
        << seen.Told();

    server = std::make_unique<RtuServer>(line, QStringList{"hr=10:1750"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.HasHeight(1750); }, kPatienceMs)) << seen.Told();
    EXPECT_EQ(seen.MessagesWith("connected again"), 1) << seen.Told();
    EXPECT_EQ(seen.losses.size(), 1u) << seen.Told();
}

TEST(ModbusRtu, ADeviceThatVanishesIsLostAndOpenedAgainWhenItReturns) {
    QTemporaryDir dir;
    SerialLine line(dir);
    auto server = std::make_unique<RtuServer>(line, kRegisters);
    FeedRecord seen;
    app::ReadingFeed feed(seen.Sinks(), 30);
    app::ModbusSource source(InputOn(line, 10), feed);
    source.Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.HasHeight(1234); }, kPatienceMs)) << seen.Told();

    server.reset();
    line.Close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !seen.losses.empty(); }, kPatienceMs))
        << seen.heights.size() << " heights\n" << seen.Told();
    // The line failed under the open port: not the device's silence.
    EXPECT_EQ(seen.losses.front(), "连接中断") << seen.Told();
    EXPECT_EQ(seen.MessagesWith("the serial device is gone"), 1) << seen.Told();
    // Opening a missing device is tried at the back-off without a further report.
    QTest::qWait(2500);
    EXPECT_EQ(seen.losses.size(), 1u) << seen.Told();

    line.Open();
    server = std::make_unique<RtuServer>(line, QStringList{"hr=10:1750"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.HasHeight(1750); }, kPatienceMs)) << seen.Told();
    EXPECT_EQ(seen.MessagesWith("connected again"), 1) << seen.Told();
    EXPECT_EQ(seen.MessagesWith("reading is lost"), 1) << seen.Told();
}

TEST(ModbusRtu, AMissingDeviceIsLostAsUnavailableAndNamed) {
    QTemporaryDir dir;
    FeedRecord seen;
    app::ReadingFeed feed(seen.Sinks(), 30);
    app::ModbusInput input;
    app::SerialLine serial;
    serial.device = dir.filePath("ttyNone").toStdString();
    serial.baud = 9600;
    serial.parity = app::Parity::None;
    serial.stopBits = 2;
    input.address.serial = serial;
    input.address.unit = 7;
    input.address.address = 3;
    app::ModbusSource source(input, feed);
    source.Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !seen.losses.empty(); }, kPatienceMs));
    EXPECT_EQ(seen.losses.front(), "串口不可用");
    EXPECT_EQ(seen.MessagesWith("modbus-rtu://" + serial.device +
                                "/7/3?baud=9600&parity=none&data=8&stop=2: the serial device "
                                "cannot be opened"),
              1)
        << seen.Told();
}

}  // namespace
