#include "app/alarms/alarm_topic.h"

#include <QDateTime>
#include <utility>

#include "app/error_output.h"
#include "app/live_input/reconnect_delay.h"
#include "platform/network/mqtt_connection.h"

namespace app {
namespace {

// What the connection's thread keeps between its events.
struct TopicState {
    std::string name;  // for messages
    ReconnectDelays delays;
    bool outage = false;
};

}  // namespace

AlarmTopic::AlarmTopic(const AlarmTopicSettings& settings) : topic_(settings.broker.address.topic) {
    const MqttAddress& address = settings.broker.address;
    platform::MqttSettings mqtt;
    mqtt.host = address.host;
    mqtt.port = address.port;
    mqtt.user = address.user;
    mqtt.password = settings.broker.password;
    mqtt.tls = address.tls;
    mqtt.caFile = settings.broker.caFile;
    const std::string commands = topic_ + "/set";
    if (settings.remote) mqtt.topics.push_back(commands);
    const QByteArray offline = OfflineAlarmJson();
    mqtt.will = platform::MqttMessage{topic_, offline.toStdString(), true};

    auto state = std::make_shared<TopicState>();
    state->name = "alarm topic " + DescribeAddress(address);
    mqtt.retryDelay = [state](int failures) { return state->delays.Next(failures); };
    platform::MqttEvents events;
    events.connected = [state] {
        if (std::exchange(state->outage, false)) ReportLine(state->name + ": connected again");
    };
    events.down = [state](const platform::MqttFailure& failure) {
        if (std::exchange(state->outage, true)) return;
        ReportLine(state->name + ": " + failure.reason +
                   "; the site hears of the alarms once it answers");
    };
    events.message = [this, state, commands](const std::string& topic, const std::string& payload,
                                             bool retained) {
        // A retained command would act again at every connect: only live ones count.
        if (topic != commands || retained) return;
        const std::optional<RemoteCommand> command =
            ReadRemoteCommand(QByteArray::fromStdString(payload));
        if (!command) {
            ReportLine(state->name + ": not a command (acknowledge or silence) on " + topic);
            return;
        }
        // To the UI thread; dropped there if this object has gone meanwhile.
        QMetaObject::invokeMethod(
            this, [this, c = *command] { emit RemoteCommanded(c); }, Qt::QueuedConnection);
    };
    connection_ = std::make_unique<platform::MqttConnection>(std::move(mqtt), std::move(events));
}

AlarmTopic::~AlarmTopic() {
    connection_->Stop();
}

void AlarmTopic::Start() {
    connection_->Start();
}

void AlarmTopic::Publish(const AlarmSet& alarms, const AlarmReading& reading) {
    const QByteArray json = AlarmJson(alarms, reading, QDateTime::currentDateTimeUtc());
    connection_->Publish({topic_, json.toStdString(), true});
}

}  // namespace app
