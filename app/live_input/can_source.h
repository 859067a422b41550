// Heights from a CAN bus through Qt's CAN plugins (socketcan on a real interface), on the
// feed's thread and without blocking it: the frames asked for are picked out by identifier,
// every other frame costs a compare or two.
//   - CANopen: the position in a DS-406 encoder's transmit PDO. The node's heartbeat is
//     watched: none for the heartbeat timeout loses the reading (心跳中断), and so does a
//     heartbeat saying the node is stopped (节点已停止), until it is heard again. An emergency
//     message loses it with its code (紧急报文 0xXXXX) until the node resets its errors (the
//     emergency 0x0000) or boots again. Meanwhile its PDOs are not shown: they are not to be
//     trusted.
//   - J1939: one parameter of a parameter group from one sender. The group stopping turns
//     the reading stale (the gauge's --stale-after); a value marked as an error loses it
//     (信号错误), one marked not available is reported as bad input.
// A bus that cannot be opened or fails loses the reading (总线不可用) and is opened again
// after the reconnect delay. Each fault is told once while it lasts (an emergency after the
// heartbeat stopped is news too); the first good value after it ends the outage.
#pragma once

#include <QObject>
#include <QTimer>
#include <memory>
#include <string>
#include <variant>

#include "app/live_input/feed_fault.h"
#include "app/live_input/network_input.h"
#include "app/live_input/reconnect_delay.h"

class QCanBusDevice;
class QCanBusFrame;

namespace app {

class CanSource : public QObject, public NetworkSource {
    Q_OBJECT
public:
    CanSource(const CanOpenInput& input, ReadingFeed& feed);
    CanSource(const J1939Input& input, ReadingFeed& feed);
    ~CanSource() override;

    void Start() override;
    void Stop() override;

private:
    CanSource(std::variant<CanOpenInput, J1939Input> input, CanBus bus, std::string name,
              ReadingFeed& feed);
    void Connect();
    void OnFrames();
    void OnCanOpenFrame(const CanOpenInput& input, const QCanBusFrame& frame);
    void OnJ1939Frame(const J1939Input& input, const QCanBusFrame& frame);
    void OnHeartbeatMissing();
    void BusDown(const std::string& reason);
    void Good(double value);
    void Report(const FeedFault& fault, const std::string& reason);
    void DropDevice();

    std::variant<CanOpenInput, J1939Input> input_;
    CanBus bus_;
    std::string name_;
    ReadingFeed& feed_;
    std::unique_ptr<QCanBusDevice> device_;
    QTimer retryTimer_;      // the next open after the bus failed
    QTimer heartbeatTimer_;  // CANopen: runs out when the node's heartbeat stops
    ReconnectDelays delays_;
    int failures_ = 0;  // bus faults since the last good value
    int attempt_ = 0;   // counts opens: a late word about an earlier device is ignored
    bool stopped_ = true;
    bool outage_ = false;
    FeedFault told_;  // the fault last told in this outage
    // CANopen: what the node has said of itself; a PDO is shown only when all are clear.
    bool heartbeatMissing_ = false;
    bool nodeStopped_ = false;
    bool emergency_ = false;
};

}  // namespace app
