/*
 * Ties the alarm model to what the operator and the site get. Follow, Acknowledge and Silence each
 * work out a next tracker and hand it to Apply, which stores it, lets Present update sound, banner
 * and flashing, and then tells the topic and the command. Keys and remote commands take the same
 * path.
 */
#include "app/alarms/alarm_panel.h"

#include <QKeyEvent>

#include "app/alarms/banner_look.h"
#include "app/error_output.h"

namespace app {

AlarmPanel::AlarmPanel(AlarmRules rules, bool sound, const AlarmOutputs& outputs)
    : rules_(std::move(rules)), sound_(sound) {
    flash_.setInterval(kBannerFlashPhaseMs);
    connect(&flash_, &QTimer::timeout, this, [this] { banner_.SetFlashOn(!banner_.FlashOn()); });
    connect(&sound_, &AlarmSoundPlayer::MissingChanged, this, &AlarmPanel::OnSoundMissing);
    // Called once by hand, for a device already missing at the start; its Present also puts the
    // first state on the banner.
    OnSoundMissing();
    if (outputs.topic) {
        topic_ = std::make_unique<AlarmTopic>(*outputs.topic);
        connect(topic_.get(), &AlarmTopic::RemoteCommanded, this, [this](RemoteCommand command) {
            if (command == RemoteCommand::Acknowledge) Acknowledge();
            if (command == RemoteCommand::Silence) Silence();
        });
        // The state from the start: the site learns that the display is up.
        topic_->Publish(tracker_.alarms, reading_);
        topic_->Start();
    }
    if (!outputs.onAlarm.isEmpty()) command_ = std::make_unique<AlarmCommand>(outputs.onAlarm);
}

void AlarmPanel::Follow(const AlarmReading& reading) {
    // Has to be taken before reading_ is replaced; reading_ in turn has to be new before Apply,
    // because TellOutputs sends it.
    const bool stateChanged = reading.state != reading_.state;
    reading_ = reading;
    Apply(Track(rules_, tracker_, reading), stateChanged);
}

void AlarmPanel::Acknowledge() {
    AlarmTracker next = tracker_;
    next.alarms = app::Acknowledge(tracker_.alarms);
    Apply(next);
}

void AlarmPanel::Silence() {
    AlarmTracker next = tracker_;
    next.alarms = app::Silence(tracker_.alarms);
    Apply(next);
}

bool AlarmPanel::HandleKey(const QKeyEvent& event) {
    // Shift+F2 and the like are left to the caller.
    if (event.modifiers() != Qt::NoModifier) return false;
    if (event.key() == Qt::Key_F2) {
        Acknowledge();
        return true;
    }
    if (event.key() == Qt::Key_F3) {
        Silence();
        return true;
    }
    return false;
}

// A height that moves without changing an alarm or the reading's state is stored but not sent, so
// the command does not run on every height. Acknowledging when nothing waits likewise ends here
// without a signal.
void AlarmPanel::Apply(const AlarmTracker& next, bool readingStateChanged) {
    const bool changed = !(next.alarms == tracker_.alarms);
    tracker_ = next;
    if (changed) Present();
    if (changed || readingStateChanged) {
        TellOutputs();
        emit Changed();
    }
}

void AlarmPanel::TellOutputs() {
    if (topic_) topic_->Publish(tracker_.alarms, reading_);
    if (command_) command_->Run(tracker_.alarms, reading_);
}

void AlarmPanel::OnSoundMissing() {
    // Once: the banner keeps saying it for as long as it lasts.
    if (sound_.Missing() && !missingReported_) {
        missingReported_ = true;
        ReportLine("no sound device: the alarms are shown, not heard");
    }
    Present();
}

void AlarmPanel::Present() {
    const AlarmSet& alarms = tracker_.alarms;
    sound_.Play(SoundOf(alarms));
    banner_.Show(alarms, sound_.Missing());
    if (AnyUnacknowledged(alarms)) {
        // A further alarm during flashing leaves the timer and its phase alone.
        if (!flash_.isActive()) {
            // Each new flashing starts lit: the change shows at once.
            banner_.SetFlashOn(true);
            flash_.start();
        }
    } else {
        flash_.stop();
        banner_.SetFlashOn(true);
    }
}

}  // namespace app
