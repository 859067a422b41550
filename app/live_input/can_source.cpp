#include "app/live_input/can_source.h"

#include <QCanBus>
#include <QCanBusDevice>
#include <QCanBusFrame>
#include <cstdio>
#include <span>

#include "app/live_input/reading_feed.h"
#include "app/live_input/seconds_text.h"

namespace app {
namespace {

std::span<const std::uint8_t> Bytes(const QByteArray& payload) {
    return {reinterpret_cast<const std::uint8_t*>(payload.constData()),
            std::size_t(payload.size())};
}

std::string Hex4(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", value & 0xFFFF);
    return text;
}

}  // namespace

CanSource::CanSource(const CanOpenInput& input, ReadingFeed& feed)
    : CanSource(input, input.address.bus, DescribeAddress(input.address), feed) {}

CanSource::CanSource(const J1939Input& input, ReadingFeed& feed)
    : CanSource(input, input.address.bus, DescribeAddress(input.address), feed) {}

CanSource::CanSource(std::variant<CanOpenInput, J1939Input> input, CanBus bus, std::string name,
                     ReadingFeed& feed)
    : input_(std::move(input)), bus_(std::move(bus)), name_(std::move(name)), feed_(feed) {
    retryTimer_.setSingleShot(true);
    connect(&retryTimer_, &QTimer::timeout, this, &CanSource::Connect);
    heartbeatTimer_.setSingleShot(true);
    connect(&heartbeatTimer_, &QTimer::timeout, this, &CanSource::OnHeartbeatMissing);
}

CanSource::~CanSource() {
    Stop();
}

void CanSource::Start() {
    stopped_ = false;
    Connect();
}

void CanSource::Stop() {
    stopped_ = true;
    retryTimer_.stop();
    heartbeatTimer_.stop();
    if (device_) {
        device_->disconnect(this);
        device_->disconnectDevice();
        device_.reset();
    }
}

void CanSource::Connect() {
    if (stopped_) return;
    QString error;
    device_.reset(QCanBus::instance()->createDevice(QString::fromStdString(bus_.plugin),
                                                    QString::fromStdString(bus_.interface),
                                                    &error));
    if (!device_) {
        BusDown("the CAN plugin " + bus_.plugin + " has no device " + bus_.interface +
                (error.isEmpty() ? "" : ": " + error.toStdString()));
        return;
    }
    const int attempt = ++attempt_;
    connect(device_.get(), &QCanBusDevice::framesReceived, this, &CanSource::OnFrames);
    // Queued: the device is never dropped inside one of its own signals.
    connect(
        device_.get(), &QCanBusDevice::errorOccurred, this,
        [this, attempt](QCanBusDevice::CanBusError error) {
            if (attempt != attempt_ || !device_ || error != QCanBusDevice::ConnectionError)
                return;
            BusDown("the CAN bus failed: " + device_->errorString().toStdString());
        },
        Qt::QueuedConnection);
    connect(
        device_.get(), &QCanBusDevice::stateChanged, this,
        [this, attempt](QCanBusDevice::CanBusDeviceState state) {
            if (attempt != attempt_ || !device_ || state != QCanBusDevice::UnconnectedState)
                return;
            const QString why = device_->errorString();
            BusDown("the CAN bus closed" + (why.isEmpty() ? "" : ": " + why.toStdString()));
        },
        Qt::QueuedConnection);
    if (!device_->connectDevice()) {
        BusDown("the CAN bus cannot be opened: " + device_->errorString().toStdString());
        return;
    }
    if (const auto* canopen = std::get_if<CanOpenInput>(&input_);
        canopen && canopen->heartbeatTimeout.count() > 0)
        heartbeatTimer_.start(canopen->heartbeatTimeout);
}

void CanSource::OnFrames() {
    if (!device_) return;
    while (device_ && device_->framesAvailable() > 0) {
        const QCanBusFrame frame = device_->readFrame();
        if (frame.frameType() != QCanBusFrame::DataFrame) continue;
        if (const auto* canopen = std::get_if<CanOpenInput>(&input_))
            OnCanOpenFrame(*canopen, frame);
        else
            OnJ1939Frame(std::get<J1939Input>(input_), frame);
    }
}

void CanSource::OnCanOpenFrame(const CanOpenInput& input, const QCanBusFrame& frame) {
    if (frame.hasExtendedFrameFormat()) return;
    const std::uint32_t id = frame.frameId();
    const int node = input.address.node;
    if (id == input.field.cobId) {
        if (heartbeatMissing_ || nodeStopped_ || emergency_) return;
        if (const auto value = PdoValue(Bytes(frame.payload()), input.field))
            Good(*value);
        else
            feed_.PostBadInput(name_ + ": a PDO of " + std::to_string(frame.payload().size()) +
                               " bytes ends before the position does");
    } else if (id == HeartbeatCobId(node)) {
        if (input.heartbeatTimeout.count() > 0) heartbeatTimer_.start(input.heartbeatTimeout);
        heartbeatMissing_ = false;
        const NmtState state = HeartbeatState(Bytes(frame.payload()));
        if (state == NmtState::Stopped) {
            if (!nodeStopped_)
                Report({FaultKind::NodeStopped}, "node " + std::to_string(node) + " is stopped");
            nodeStopped_ = true;
        } else {
            nodeStopped_ = false;
            // A node that boots again has forgotten its errors.
            if (state == NmtState::BootUp) emergency_ = false;
        }
    } else if (id == EmergencyCobId(node)) {
        const auto emergency = ReadEmergency(Bytes(frame.payload()));
        if (!emergency) {
            feed_.PostBadInput(name_ + ": an emergency message too short to hold its code");
            return;
        }
        if (emergency->code == 0) {
            emergency_ = false;  // errors reset: the next PDO is shown
            return;
        }
        emergency_ = true;
        char registerText[8];
        std::snprintf(registerText, sizeof registerText, "%02X", emergency->errorRegister);
        Report({FaultKind::Emergency, emergency->code},
               "node " + std::to_string(node) + " sent the emergency 0x" +
                   Hex4(emergency->code) + " (" + EmergencyClass(emergency->code) +
                   "), error register 0x" + registerText);
    }
}

void CanSource::OnJ1939Frame(const J1939Input& input, const QCanBusFrame& frame) {
    const auto id = ReadJ1939Id(frame.frameId(), frame.hasExtendedFrameFormat());
    if (!id || id->pgn != input.address.pgn || id->source != input.address.source) return;
    const auto reading = ReadSpn(Bytes(frame.payload()), input.spn);
    if (!reading) {
        feed_.PostBadInput(name_ + ": a frame of " + std::to_string(frame.payload().size()) +
                           " bytes ends before the parameter does");
        return;
    }
    switch (reading->status) {
        case SpnStatus::Value: Good(reading->value); break;
        case SpnStatus::NotAvailable:
            feed_.PostBadInput(name_ + ": the sender says the parameter is not available");
            break;
        case SpnStatus::Error:
            Report({FaultKind::SignalError}, "the sender marks the parameter as in error");
            break;
    }
}

void CanSource::OnHeartbeatMissing() {
    const auto& input = std::get<CanOpenInput>(input_);
    heartbeatMissing_ = true;
    Report({FaultKind::HeartbeatLost}, "no heartbeat from node " +
                                           std::to_string(input.address.node) + " within " +
                                           ShortSecondsText(input.heartbeatTimeout) + " s");
}

void CanSource::Good(double value) {
    failures_ = 0;
    if (outage_) feed_.PostMessage(name_ + ": reading again");
    outage_ = false;
    told_ = {};
    feed_.PostHeight(value);
}

void CanSource::Report(const FeedFault& fault, const std::string& reason) {
    if (outage_ && fault == told_) return;
    outage_ = true;
    told_ = fault;
    feed_.PostMessage(name_ + ": " + reason + "; the reading is lost");
    feed_.PostLost(fault);
}

void CanSource::BusDown(const std::string& reason) {
    if (stopped_ || retryTimer_.isActive()) return;
    heartbeatTimer_.stop();
    Report({FaultKind::BusUnavailable}, reason);
    retryTimer_.start(delays_.Next(++failures_));
    DropDevice();
}

void CanSource::DropDevice() {
    if (!device_) return;
    ++attempt_;  // whatever the old device still says is about a bus that is gone
    QCanBusDevice* device = device_.release();
    device->disconnect(this);
    device->disconnectDevice();
    device->deleteLater();
}

}  // namespace app
