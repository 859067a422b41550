// The alarm state out to the site over MQTT: each change is published, retained, as JSON
// (alarm_report.h) on the alarm topic, through a connection of its own to the broker (the
// input's, or --alarm-broker's), kept up and reconnected as the input's is. The broker's
// will, and the goodbye when the program ends, is {"online":false} on the same topic. With
// remote commands allowed, "acknowledge" and "silence" on TOPIC/set come back as
// RemoteCommanded on the UI thread; anything else there is reported and ignored.
#pragma once

#include <QObject>
#include <memory>
#include <string>

#include "app/alarms/alarm_report.h"
#include "app/live_input/network_input.h"

namespace platform {
class MqttConnection;
}

namespace app {

struct AlarmTopicSettings {
    MqttInput broker;     // its address names the broker; its topic is the alarm topic
    bool remote = false;  // take commands from TOPIC/set
};

class AlarmTopic : public QObject {
    Q_OBJECT
public:
    explicit AlarmTopic(const AlarmTopicSettings& settings);
    // Stops the connection: no command arrives afterwards.
    ~AlarmTopic() override;

    // Connects; the first Publish may come before or after.
    void Start();
    void Publish(const AlarmSet& alarms, const AlarmReading& reading);

signals:
    void RemoteCommanded(app::RemoteCommand command);

private:
    std::string topic_;
    std::unique_ptr<platform::MqttConnection> connection_;
};

}  // namespace app
