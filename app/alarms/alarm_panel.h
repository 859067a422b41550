// The alarms of the main dialog: follows the reading into the alarm model, shows what stands
// on the banner, flashes it while something waits for acknowledgement (the one timer that
// runs while nothing moves, and only then), sounds it, and takes the operator's acknowledge
// and silence from the keys, the buttons and assistive technology. UI thread.
#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <optional>

#include "app/alarms/alarm_banner.h"
#include "app/alarms/alarm_command.h"
#include "app/alarms/alarm_sound_player.h"
#include "app/alarms/alarm_topic.h"
#include "app/alarms/alarm_tracker.h"

class QKeyEvent;

namespace app {

// Where the alarm state goes beyond the window.
struct AlarmOutputs {
    std::optional<AlarmTopicSettings> topic;
    QStringList onAlarm;  // empty: no command
};

class AlarmPanel : public QObject {
    Q_OBJECT
public:
    AlarmPanel(AlarmRules rules, bool sound, const AlarmOutputs& outputs = {});

    // The banner widget, for the dialog to put in its template's place.
    AlarmBanner& Banner() { return banner_; }

    // The reading now (after each height and each change of its state).
    void Follow(const AlarmReading& reading);
    void Acknowledge();
    void Silence();
    // F2 acknowledges, F3 silences (without modifiers); true when the key was one of them.
    bool HandleKey(const QKeyEvent& event);

    const AlarmTracker& Tracker() const { return tracker_; }
    const AlarmReading& Reading() const { return reading_; }
    bool Flashing() const { return flash_.isActive(); }
    const AlarmSoundPlayer& Sound() const { return sound_; }

signals:
    // The alarms (a state, or silenced) or the reading's state have changed; the outputs
    // have been told.
    void Changed();

private:
    void Apply(const AlarmTracker& next, bool readingStateChanged = false);
    void TellOutputs();
    void Present();
    void OnSoundMissing();

    AlarmRules rules_;
    AlarmTracker tracker_;
    AlarmReading reading_;
    AlarmBanner banner_;
    AlarmSoundPlayer sound_;
    QTimer flash_;
    bool missingReported_ = false;
    std::unique_ptr<AlarmTopic> topic_;      // with --alarm-topic
    std::unique_ptr<AlarmCommand> command_;  // with --on-alarm
};

}  // namespace app
