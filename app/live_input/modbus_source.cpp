#include "app/live_input/modbus_source.h"

#include <QModbusDataUnit>
#include <QModbusReply>
#include <QModbusRtuSerialClient>
#include <QModbusTcpClient>
#include <QSerialPort>
#include <QVariant>
#include <algorithm>
#include <vector>

#include "app/live_input/reading_feed.h"
#include "app/live_input/seconds_text.h"

namespace app {
namespace {

// How long a connect may go unanswered (never shorter than a request may).
constexpr std::chrono::milliseconds kConnectPatience{3000};

// Qt's error texts end with a full stop; ours go on after them.
std::string Reason(const QString& text) {
    std::string reason = text.toStdString();
    while (!reason.empty() && reason.back() == '.') reason.pop_back();
    return reason;
}

// What a connection error means to the operator. Qt's Modbus client gives its socket's
// error only as text (QAbstractSocket's own English words).
FaultKind ConnectFaultOf(const QString& text) {
    if (text.contains(QLatin1String("refused"), Qt::CaseInsensitive)) return FaultKind::Refused;
    if (text.contains(QLatin1String("not found"), Qt::CaseInsensitive))
        return FaultKind::HostNotFound;
    if (text.contains(QLatin1String("timed out"), Qt::CaseInsensitive) ||
        text.contains(QLatin1String("unreachable"), Qt::CaseInsensitive))
        return FaultKind::NoAnswer;
    return FaultKind::ConnectionLost;
}

// The standard exception codes a server answers with.
std::string ExceptionText(QModbusPdu::ExceptionCode code) {
    switch (code) {
        case QModbusPdu::IllegalFunction: return "illegal function";
        case QModbusPdu::IllegalDataAddress: return "illegal data address";
        case QModbusPdu::IllegalDataValue: return "illegal data value";
        case QModbusPdu::ServerDeviceFailure: return "server device failure";
        case QModbusPdu::ServerDeviceBusy: return "server device busy";
        case QModbusPdu::GatewayPathUnavailable: return "gateway path unavailable";
        case QModbusPdu::GatewayTargetDeviceFailedToRespond:
            return "gateway target device failed to respond";
        default: return "code " + std::to_string(int(code));
    }
}

QSerialPort::Parity ParityOf(Parity parity) {
    switch (parity) {
        case Parity::None: return QSerialPort::NoParity;
        case Parity::Even: return QSerialPort::EvenParity;
        case Parity::Odd: return QSerialPort::OddParity;
    }
    return QSerialPort::EvenParity;
}

}  // namespace

ModbusSource::ModbusSource(const ModbusInput& input, ReadingFeed& feed)
    : input_(input),
      name_(DescribeAddress(input.address)),
      peer_(input.address.serial ? "device" : "server"),
      feed_(feed) {
    pollTimer_.setInterval(int(input.poll.count()));
    connect(&pollTimer_, &QTimer::timeout, this, &ModbusSource::Poll);
    connectTimer_.setSingleShot(true);
    connect(&connectTimer_, &QTimer::timeout, this, [this] {
        ConnectionDown({FaultKind::NoAnswer},
                       "no answer to the connect within " +
                           ShortSecondsText(std::max(kConnectPatience, input_.timeout)) + " s");
    });
    retryTimer_.setSingleShot(true);
    connect(&retryTimer_, &QTimer::timeout, this, &ModbusSource::Connect);
    rereadTimer_.setSingleShot(true);
    connect(&rereadTimer_, &QTimer::timeout, this, &ModbusSource::Poll);
}

ModbusSource::~ModbusSource() {
    Stop();
}

void ModbusSource::Start() {
    stopped_ = false;
    Connect();
}

void ModbusSource::Stop() {
    stopped_ = true;
    pollTimer_.stop();
    connectTimer_.stop();
    retryTimer_.stop();
    rereadTimer_.stop();
    if (client_) {
        client_->disconnect(this);
        client_->disconnectDevice();
        client_.reset();
    }
}

std::unique_ptr<QModbusClient> ModbusSource::MakeClient() const {
    if (const auto& line = input_.address.serial) {
        auto client = std::make_unique<QModbusRtuSerialClient>();
        client->setConnectionParameter(QModbusDevice::SerialPortNameParameter,
                                       QString::fromStdString(line->device));
        client->setConnectionParameter(QModbusDevice::SerialBaudRateParameter, line->baud);
        client->setConnectionParameter(QModbusDevice::SerialParityParameter,
                                       ParityOf(line->parity));
        client->setConnectionParameter(
            QModbusDevice::SerialDataBitsParameter,
            line->dataBits == 7 ? QSerialPort::Data7 : QSerialPort::Data8);
        client->setConnectionParameter(
            QModbusDevice::SerialStopBitsParameter,
            line->stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
        return client;
    }
    auto client = std::make_unique<QModbusTcpClient>();
    client->setConnectionParameter(QModbusDevice::NetworkAddressParameter,
                                   QString::fromStdString(input_.address.host));
    client->setConnectionParameter(QModbusDevice::NetworkPortParameter, input_.address.port);
    return client;
}

void ModbusSource::Connect() {
    if (stopped_) return;
    // A new client for each attempt: nothing of a failed connection carries over.
    client_ = MakeClient();
    client_->setTimeout(int(input_.timeout.count()));
    client_->setNumberOfRetries(0);
    const int attempt = ++attempt_;
    connect(client_.get(), &QModbusDevice::stateChanged, this, &ModbusSource::OnStateChanged);
    connect(client_.get(), &QModbusDevice::errorOccurred, this,
            [this, attempt](QModbusDevice::Error error) {
                if (attempt != attempt_ || !client_ || error == QModbusDevice::NoError) return;
                if (pendingReason_.empty()) pendingReason_ = Reason(client_->errorString());
                // Qt's serial client keeps a port that failed under it open (an adapter
                // pulled: an input/output error on every read) and its request unanswered:
                // the device is given up here, once Qt is out of its signal.
                if (input_.address.serial && error == QModbusDevice::ConnectionError &&
                    client_->state() == QModbusDevice::ConnectedState)
                    QMetaObject::invokeMethod(
                        this,
                        [this, attempt] {
                            if (attempt != attempt_ || !client_ || stopped_) return;
                            ConnectionDown({FaultKind::ConnectionLost},
                                           "the serial device is gone: " + pendingReason_);
                        },
                        Qt::QueuedConnection);
            });
    pendingReason_.clear();
    connectTimer_.start(std::max(kConnectPatience, input_.timeout));
    if (!client_->connectDevice()) {
        const QString text = client_->errorString();
        if (input_.address.serial)
            ConnectionDown({FaultKind::PortUnavailable},
                           "the serial device cannot be opened: " + Reason(text));
        else
            ConnectionDown({ConnectFaultOf(text)}, Reason(text));
    }
}

void ModbusSource::OnStateChanged() {
    if (!client_ || stopped_) return;
    switch (client_->state()) {
        case QModbusDevice::ConnectedState:
            connectTimer_.stop();
            // Not "connected again" yet: only a good reply ends the outage.
            Poll();
            pollTimer_.start();
            break;
        case QModbusDevice::UnconnectedState: {
            // Qt may tell the state before the error that caused it: the reason is read
            // once both are in.
            const int attempt = attempt_;
            QMetaObject::invokeMethod(
                this,
                [this, attempt] {
                    if (attempt != attempt_ || !client_ || stopped_) return;
                    if (input_.address.serial) {
                        // The device went while it was open (an adapter pulled).
                        ConnectionDown({FaultKind::ConnectionLost},
                                       "the serial device is gone" +
                                           (pendingReason_.empty() ? "" : ": " + pendingReason_));
                        return;
                    }
                    const std::string reason =
                        pendingReason_.empty() ? "the server closed the connection" : pendingReason_;
                    ConnectionDown({ConnectFaultOf(QString::fromStdString(reason))}, reason);
                },
                Qt::QueuedConnection);
            break;
        }
        default:
            break;
    }
}

void ModbusSource::Poll() {
    if (!client_ || requestOut_ || client_->state() != QModbusDevice::ConnectedState) return;
    // After a device fault the reads wait for the delay; the poll resumes on a good reply.
    if (rereadTimer_.isActive()) return;
    const auto table = input_.kind == RegisterKind::Holding ? QModbusDataUnit::HoldingRegisters
                                                            : QModbusDataUnit::InputRegisters;
    const int count = RegisterCount(input_.scaling.format);
    QModbusReply* reply = client_->sendReadRequest(
        QModbusDataUnit(table, input_.address.address, quint16(count)), input_.address.unit);
    if (!reply) {
        const QString text = client_->errorString();
        ConnectionDown({ConnectFaultOf(text)}, Reason(text));
        return;
    }
    if (reply->isFinished()) {  // a broadcast is answered at once; there is none here
        reply->deleteLater();
        return;
    }
    requestOut_ = true;
    const int attempt = attempt_;
    connect(reply, &QModbusReply::finished, this, [this, reply, attempt] {
        reply->deleteLater();
        if (stopped_ || attempt != attempt_) return;
        requestOut_ = false;
        if (reply->error() == QModbusDevice::ProtocolError && reply->rawResult().isException()) {
            const QModbusPdu::ExceptionCode code = reply->rawResult().exceptionCode();
            DeviceFault({FaultKind::DeviceException, int(code)},
                        "the device answered with the exception " + ExceptionText(code));
            return;
        }
        if (reply->error() == QModbusDevice::TimeoutError) {
            ConnectionDown({FaultKind::NoAnswer},
                           "no answer within " + ShortSecondsText(input_.timeout) + " s");
            return;
        }
        if (reply->error() != QModbusDevice::NoError) {
            ConnectionDown({FaultKind::ConnectionLost}, Reason(reply->errorString()));
            return;
        }
        const QList<quint16> values = reply->result().values();
        const std::vector<std::uint16_t> words(values.begin(), values.end());
        GoodReply();
        if (const auto height = HeightFromRegisters(words, input_.scaling))
            feed_.PostHeight(*height);
        else
            feed_.PostBadInput(name_ + ": the registers hold no finite height");
    });
}

void ModbusSource::GoodReply() {
    failures_ = 0;
    if (outage_) feed_.PostMessage(name_ + ": connected again");
    outage_ = false;
    if (!pollTimer_.isActive()) pollTimer_.start();
}

void ModbusSource::Report(const FeedFault& fault, const std::string& reason) {
    if (outage_) return;
    outage_ = true;
    feed_.PostMessage(name_ + ": " + reason + "; the reading is lost until the " + peer_ +
                      " answers");
    feed_.PostLost(fault);
}

void ModbusSource::DeviceFault(const FeedFault& fault, const std::string& reason) {
    if (stopped_) return;
    pollTimer_.stop();
    Report(fault, reason);
    rereadTimer_.start(delays_.Next(++failures_));
}

void ModbusSource::ConnectionDown(const FeedFault& fault, const std::string& reason) {
    if (stopped_ || retryTimer_.isActive()) return;
    pollTimer_.stop();
    connectTimer_.stop();
    rereadTimer_.stop();
    Report(fault, reason);
    requestOut_ = false;
    // Started first: taking the client down may call back into this source, which then finds
    // the retry under way and returns.
    retryTimer_.start(delays_.Next(++failures_));
    DropClient();
}

void ModbusSource::DropClient() {
    if (!client_) return;
    ++attempt_;  // whatever the old client still says is about a connection that is gone
    // Out of the member before anything of it runs, for the same reason.
    QModbusClient* client = client_.release();
    client->disconnect(this);
    client->disconnectDevice();
    // Not deleted here: this may run inside one of its signals.
    client->deleteLater();
}

}  // namespace app
