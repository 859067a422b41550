// The alarm banner: a label of the main dialog (it takes over the template's banner static)
// that names the alarm standing, in its look (banner_look.h), with the keys and notices on a
// second line. Its text is its accessible name, so a screen reader hears each change of the
// words once (a label announces a new text as a name change); the flash repaints only.
#pragma once

#include <QLabel>

#include "app/alarms/alarm_set.h"

class AlarmBanner : public QLabel {
    Q_OBJECT
public:
    AlarmBanner();

    // What stands, and whether the program cannot sound. UI thread.
    void Show(const app::AlarmSet& alarms, bool soundMissing);
    // The flash phase of an unacknowledged alarm.
    void SetFlashOn(bool on);
    bool FlashOn() const { return flashOn_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    app::AlarmSet alarms_;
    bool flashOn_ = true;
};
