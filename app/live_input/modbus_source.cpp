#include "app/live_input/modbus_source.h"

#include <QModbusDataUnit>
#include <QModbusReply>
#include <QModbusTcpClient>
#include <QVariant>
#include <vector>

#include "app/live_input/reading_feed.h"

namespace app {
namespace {

// How long a request may go unanswered, and a connect.
constexpr int kReplyTimeoutMs = 1000;
constexpr int kConnectTimeoutMs = 3000;

// Qt's error texts end with a full stop; ours go on after them.
std::string Reason(const QString& text) {
    std::string reason = text.toStdString();
    while (!reason.empty() && reason.back() == '.') reason.pop_back();
    return reason;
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

}  // namespace

ModbusSource::ModbusSource(const ModbusInput& input, ReadingFeed& feed)
    : input_(input), name_(DescribeAddress(input.address)), feed_(feed) {
    pollTimer_.setInterval(int(input.poll.count()));
    connect(&pollTimer_, &QTimer::timeout, this, &ModbusSource::Poll);
    connectTimer_.setSingleShot(true);
    connect(&connectTimer_, &QTimer::timeout, this, [this] {
        Fail("no answer to the connect within " + std::to_string(kConnectTimeoutMs / 1000) + " s");
    });
    retryTimer_.setSingleShot(true);
    connect(&retryTimer_, &QTimer::timeout, this, &ModbusSource::Connect);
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
    if (client_) {
        client_->disconnect(this);
        client_->disconnectDevice();
        client_.reset();
    }
}

void ModbusSource::Connect() {
    if (stopped_) return;
    // A new client for each attempt: nothing of a failed connection carries over.
    client_ = std::make_unique<QModbusTcpClient>();
    client_->setConnectionParameter(QModbusDevice::NetworkAddressParameter,
                                    QString::fromStdString(input_.address.host));
    client_->setConnectionParameter(QModbusDevice::NetworkPortParameter, input_.address.port);
    client_->setTimeout(kReplyTimeoutMs);
    client_->setNumberOfRetries(0);
    connect(client_.get(), &QModbusDevice::stateChanged, this, &ModbusSource::OnStateChanged);
    connect(client_.get(), &QModbusDevice::errorOccurred, this, [this](QModbusDevice::Error error) {
        if (error != QModbusDevice::NoError && pendingReason_.empty())
            pendingReason_ = Reason(client_->errorString());
    });
    pendingReason_.clear();
    connectTimer_.start(kConnectTimeoutMs);
    if (!client_->connectDevice())
        Fail(Reason(client_->errorString()));
}

void ModbusSource::OnStateChanged() {
    if (!client_ || stopped_) return;
    switch (client_->state()) {
        case QModbusDevice::ConnectedState:
            connectTimer_.stop();
            if (outage_) feed_.PostMessage(name_ + ": connected again");
            outage_ = false;
            failures_ = 0;
            Poll();
            pollTimer_.start();
            break;
        case QModbusDevice::UnconnectedState:
            Fail(pendingReason_.empty() ? "the server closed the connection" : pendingReason_);
            break;
        default:
            break;
    }
}

void ModbusSource::Poll() {
    if (!client_ || requestOut_ || client_->state() != QModbusDevice::ConnectedState) return;
    const auto table = input_.kind == RegisterKind::Holding ? QModbusDataUnit::HoldingRegisters
                                                            : QModbusDataUnit::InputRegisters;
    const int count = RegisterCount(input_.scaling.format);
    QModbusReply* reply = client_->sendReadRequest(
        QModbusDataUnit(table, input_.address.address, quint16(count)), input_.address.unit);
    if (!reply) {
        Fail(Reason(client_->errorString()));
        return;
    }
    if (reply->isFinished()) {  // a broadcast is answered at once; there is none here
        reply->deleteLater();
        return;
    }
    requestOut_ = true;
    connect(reply, &QModbusReply::finished, this, [this, reply] {
        reply->deleteLater();
        requestOut_ = false;
        if (stopped_) return;
        if (reply->error() == QModbusDevice::ProtocolError &&
            reply->rawResult().isException()) {
            Fail("the server answered with the exception " +
                 ExceptionText(reply->rawResult().exceptionCode()));
            return;
        }
        if (reply->error() != QModbusDevice::NoError) {
            Fail(Reason(reply->errorString()));
            return;
        }
        const QList<quint16> values = reply->result().values();
        const std::vector<std::uint16_t> words(values.begin(), values.end());
        if (const auto height = HeightFromRegisters(words, input_.scaling))
            feed_.PostHeight(*height);
        else
            feed_.PostBadInput(name_ + ": the registers hold no finite height");
    });
}

void ModbusSource::Fail(const std::string& reason) {
    if (stopped_ || retryTimer_.isActive()) return;
    pollTimer_.stop();
    connectTimer_.stop();
    if (!outage_) {
        outage_ = true;
        feed_.PostMessage(name_ + ": " + reason + "; the reading is lost until the server answers");
        feed_.PostLost();
    }
    requestOut_ = false;
    // Started first: taking the client down may call back into this source, which then finds
    // the retry under way and returns.
    retryTimer_.start(int(delays_.Next(++failures_).count()));
    if (client_) {
        // Out of the member before anything of it runs, for the same reason.
        QModbusTcpClient* client = client_.release();
        client->disconnect(this);
        client->disconnectDevice();
        // Not deleted here: this may run inside one of its signals.
        client->deleteLater();
    }
}

}  // namespace app
