// Heights from a Modbus TCP server (a hoist's encoder): the register block is read every
// poll interval through Qt's Modbus client, on the feed's thread and without blocking it.
// Each good reply is a height. A timeout, an exception reply, a failed connect or a lost
// connection loses the reading with the reason (told once per outage), and the client
// connects again after the reconnect delay. One request at a time: a slow server is not
// piled up with requests.
#pragma once

#include <QObject>
#include <QTimer>
#include <memory>
#include <string>

#include "app/live_input/network_input.h"
#include "app/live_input/reconnect_delay.h"

class QModbusTcpClient;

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
    void Fail(const std::string& reason);

    ModbusInput input_;
    std::string name_;
    ReadingFeed& feed_;
    std::unique_ptr<QModbusTcpClient> client_;
    QTimer pollTimer_;
    QTimer connectTimer_;  // gives up a connect the server never answers
    QTimer retryTimer_;
    ReconnectDelays delays_;
    int failures_ = 0;
    bool outage_ = false;
    bool stopped_ = true;
    bool requestOut_ = false;
    std::string pendingReason_;  // why the connection is being closed
};

}  // namespace app
