// The CAN source on Qt's virtualcan bus, served on a free port of this test program's own
// (other programs may run a bus on the default port meanwhile): the test is the crane, sending a DS-406 encoder's
// PDOs and heartbeats, its emergencies, and J1939 groups among other traffic.
#include <gtest/gtest.h>

#include <QCanBus>
#include <QCanBusDevice>
#include <QCanBusFrame>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTest>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/live_input/can_source.h"
#include "app/live_input/reading_feed.h"
#include "tests/support/feed_record.h"
#include "tests/support/free_port.h"

namespace {

constexpr int kPatienceMs = 10000;

// The crane's side of the bus.
class Sender {
public:
    explicit Sender(const QString& interface) {
        // The plugin tells of every frame it carries.
        QLoggingCategory::setFilterRules("qt.canbus.plugins.virtualcan.debug=false");
        QString error;
        device_.reset(QCanBus::instance()->createDevice("virtualcan", interface, &error));
        EXPECT_TRUE(device_) << error.toStdString();
        EXPECT_TRUE(device_->connectDevice()) << device_->errorString().toStdString();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return device_->state() == QCanBusDevice::ConnectedState; }, kPatienceMs));
    }
    void Send(quint32 id, const QByteArray& payload, bool extended = false) {
        QCanBusFrame frame(id, payload);
        frame.setExtendedFrameFormat(extended);
        EXPECT_TRUE(device_->writeFrame(frame));
    }

private:
    std::unique_ptr<QCanBusDevice> device_;
};

QByteArray Le32(quint32 value) {
    QByteArray bytes(4, 0);
    for (int i = 0; i < 4; ++i) bytes[i] = char((value >> (8 * i)) & 0xFF);
    return bytes;
}

// Qt serves one virtualcan bus per process, on the port of the first device made: every
// test here shares it, each with node ids and groups of its own.
struct Bus {
    int port = ProcessPort();
    static int ProcessPort() {
        static const int port = FreePort();
        return port;
    }
    QString Interface() const { return QString("tcp://127.0.0.1:%1/can0").arg(port); }
    app::CanBus ForSource() const { return {"virtualcan", Interface().toStdString()}; }
};

app::CanOpenInput Encoder(const Bus& bus, int node) {
    app::CanOpenInput input;
    input.address = {bus.ForSource(), node};
    input.field.cobId = app::TransmitPdoCobId(1, node);
    input.field.scale = 0.001;  // millimetres to metres
    input.heartbeatTimeout = std::chrono::milliseconds(500);
    return input;
}

TEST(CanOpenSource, PositionFollowsPdosUntilTheHeartbeatStopsAndAgainWhenItBeats) {
    Bus bus;
    Sender crane(bus.Interface());
    FeedRecord seen;
    app::ReadingFeed feed(seen.Sinks(), 30);
    app::CanSource source(Encoder(bus, 5), feed);
    source.Start();
    QTest::qWait(100);  // the source's device joins the bus

    // The encoder, another node's encoder at a different height, and unrelated traffic.
    const auto beat = [&] { crane.Send(0x705, QByteArray(1, char(0x05))); };
    for (int i = 0; i < 5; ++i) {
        beat();
        crane.Send(0x186, Le32(99000));
        crane.Send(0x185, Le32(37500));
        crane.Send(0x18FEF100, QByteArray(8, char(0xFF)), true);
        QTest::qWait(40);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.Last(37.5); }, kPatienceMs)) << seen.Told();
    for (double h : seen.heights) EXPECT_DOUBLE_EQ(h, 37.5);
    EXPECT_TRUE(seen.losses.empty()) << seen.Told();

    // The heartbeat stops while PDOs still come: lost within its timeout, PDOs not shown.
    QElapsedTimer silent;
    silent.start();
    while (seen.losses.empty() && silent.elapsed() < kPatienceMs) {
        crane.Send(0x185, Le32(38000));
        QTest::qWait(20);
    }
    ASSERT_EQ(seen.losses, std::vector<std::string>{"心跳中断"}) << seen.Told();
    EXPECT_GE(silent.elapsed(), 400);
    EXPECT_EQ(seen.MessagesWith("canopen://virtualcan:" + bus.Interface().toStdString() +
                                "/5: no heartbeat from node 5 within 0.5 s; the reading is lost"),
              1)
        << seen.Told();
    QTest::qWait(100);  // a PDO sent before the loss may still be on its way
    const std::size_t shown = seen.heights.size();
    crane.Send(0x185, Le32(38000));
    QTest::qWait(100);
    EXPECT_EQ(seen.heights.size(), shown) << "a PDO was shown without a heartbeat";

    // Beating again: the next PDO is shown, the outage is over.
    beat();
    crane.Send(0x185, Le32(39000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.Last(39); }, kPatienceMs)) << seen.Told();
    EXPECT_EQ(seen.MessagesWith("reading again"), 1) << seen.Told();
    EXPECT_EQ(seen.losses.size(), 1u);
}

TEST(CanOpenSource, AnEmergencyLosesTheReadingWithItsCodeUntilTheNodeResetsIt) {
    Bus bus;
    Sender crane(bus.Interface());
    FeedRecord seen;
    app::ReadingFeed feed(seen.Sinks(), 30);
    app::CanOpenInput input = Encoder(bus, 9);
    input.heartbeatTimeout = std::chrono::milliseconds(0);  // a node without a heartbeat
    app::CanSource source(input, feed);
    source.Start();
    QTest::qWait(100);
    crane.Send(0x189, Le32(12000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.Last(12); }, kPatienceMs)) << seen.Told();

    // Overtemperature: 0x4210, error register 0x09.
    crane.Send(0x89, QByteArray::fromHex("1042090000000000"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !seen.losses.empty(); }, kPatienceMs));
    EXPECT_EQ(seen.losses.front(), "紧急报文 0x4210");
    EXPECT_EQ(seen.MessagesWith("node 9 sent the emergency 0x4210 (temperature), error "
                                "register 0x09; the reading is lost"),
              1)
        << seen.Told();
    crane.Send(0x189, Le32(13000));
    QTest::qWait(150);
    EXPECT_TRUE(seen.Last(12)) << "a PDO was shown during the emergency";

    // The node resets its errors: the next PDO is the reading again.
    crane.Send(0x89, QByteArray::fromHex("0000000000000000"));
    crane.Send(0x189, Le32(14000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.Last(14); }, kPatienceMs)) << seen.Told();

    // A stopped node says so in its heartbeat.
    crane.Send(0x709, QByteArray(1, char(0x04)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.losses.size() == 2; }, kPatienceMs))
        << seen.Told();
    EXPECT_EQ(seen.losses.back(), "节点已停止");
}

TEST(J1939Source, OneParameterOfOneSendersGroupAmongOtherTraffic) {
    Bus bus;
    Sender crane(bus.Interface());
    FeedRecord seen;
    app::ReadingFeed feed(seen.Sinks(), 30);
    app::J1939Input input;
    input.address = {bus.ForSource(), 65265, 0x21};
    input.spn = {2, 1, 16, 1.0 / 256, 0};
    app::CanSource source(input, feed);
    source.Start();
    QTest::qWait(100);

    const auto group = [](quint16 raw) {
        QByteArray data(8, char(0xFF));
        data[1] = char(raw & 0xFF);
        data[2] = char(raw >> 8);
        return data;
    };
    // The same group from another sender, other groups, a CANopen frame, then ours.
    crane.Send(0x18FEF100, group(0x6400), true);
    crane.Send(0x0CF00421, group(0x7000), true);
    crane.Send(0x18FEF121 & 0x7FF, group(0x7100));
    crane.Send(0x18FEF121, group(0x1900), true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !seen.heights.empty(); }, kPatienceMs))
        << seen.Told();
    QTest::qWait(100);
    EXPECT_EQ(seen.heights, std::vector<double>{25}) << seen.Told();

    // Not available: reported, the hook stays; an error: lost; a value again: shown.
    crane.Send(0x18FEF121, group(0xFFFF), true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.MessagesWith("not available") == 1; },
                                kPatienceMs))
        << seen.Told();
    EXPECT_TRUE(seen.losses.empty());
    crane.Send(0x18FEF121, group(0xFE00), true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !seen.losses.empty(); }, kPatienceMs));
    EXPECT_EQ(seen.losses.front(), "信号错误");
    crane.Send(0x18FEF121, group(0x1A00), true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.Last(26); }, kPatienceMs)) << seen.Told();
    EXPECT_EQ(seen.MessagesWith("reading again"), 1) << seen.Told();
}

TEST(CanSource, ABusThatCannotBeOpenedIsLostAndNamedOnce) {
    FeedRecord seen;
    app::ReadingFeed feed(seen.Sinks(), 30);
    app::J1939Input input;
    input.address = {{"nosuchcanplugin", "can0"}, 65265, 0};
    app::CanSource source(input, feed);
    source.Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !seen.losses.empty(); }, kPatienceMs));
    EXPECT_EQ(seen.losses.front(), "总线不可用");
    EXPECT_EQ(seen.MessagesWith("j1939://nosuchcanplugin:can0/65265/0: the CAN plugin "
                                "nosuchcanplugin has no device can0"),
              1)
        << seen.Told();
    // Tried again at the back-off, told once.
    QTest::qWait(1500);
    EXPECT_EQ(seen.losses.size(), 1u);
}

}  // namespace
