// Heights from a Modbus device (a hoist's encoder), over TCP or on a serial line (RTU): the
// register block is read every poll interval through Qt's Modbus client, on the feed's thread
// and without blocking it. Each good reply is a height. Faults lose the reading with their
// reason, told once per outage; the outage ends ("connected again") only with a good reply:
//   - a failed connect (a serial device that cannot be opened: missing, unplugged, taken),
//     a lost connection (a serial device gone while open) or a request left unanswered for
//     the request time (--timeout): the client connects (opens the device) again after the
//     reconnect delay;
//   - an exception reply is the device's fault, not the connection's: the connection stays
//     and the read is tried again after the same delay.
// The delay grows with each fault in a row (1 s doubling to 30 s, shortened at random), so a
// device in trouble is not hammered. One request at a time: a slow server is not piled up
// with requests.
#pragma once

#include <QObject>
#include <QTimer>
#include <memory>
#include <string>

#include "app/live_input/feed_fault.h"
#include "app/live_input/network_input.h"
#include "app/live_input/reconnect_delay.h"

class QModbusClient;

namespace app {

class ModbusSource : public QObject, public NetworkSource {
    Q_OBJECT
public:
    ModbusSource(const ModbusInput& input, ReadingFeed& feed);
    ~ModbusSource() override;

    void Start() override;
    void Stop() override;

private:
    void Connect();
    void OnStateChanged();
    void Poll();
    // The connection is gone or useless: closed, and made again after the delay.
    void ConnectionDown(const FeedFault& fault, const std::string& reason);
    // The device answered with an exception: the read is tried again after the delay.
    void DeviceFault(const FeedFault& fault, const std::string& reason);
    void GoodReply();
    // Loses the reading and says why, once per outage.
    void Report(const FeedFault& fault, const std::string& reason);
    void DropClient();

    std::unique_ptr<QModbusClient> MakeClient() const;

    ModbusInput input_;
    std::string name_;
    std::string peer_;  // "server" or "device", for messages
    ReadingFeed& feed_;
    std::unique_ptr<QModbusClient> client_;
    QTimer pollTimer_;
    QTimer connectTimer_;  // gives up a connect the server never answers
    QTimer retryTimer_;    // the next connect after a fault of the connection
    QTimer rereadTimer_;   // the next read after a device fault
    ReconnectDelays delays_;
    int failures_ = 0;  // faults since the last good reply
    bool outage_ = false;
    bool stopped_ = true;
    bool requestOut_ = false;
    int attempt_ = 0;            // counts connects: a late word about an earlier one is ignored
    std::string pendingReason_;  // the client's error, told before or after its state
};

}  // namespace app
