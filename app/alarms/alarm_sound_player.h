// Plays the alarm sound (tone_pattern.h) on the desktop's sound server through Qt
// Multimedia, on the UI thread. Nothing runs while nothing sounds: the sink is stopped, not
// fed silence, and the sound server is first asked for its output when a sound is first due.
// No output device, or one that fails, makes the player missing (the banner says so) and
// never ends or holds up the program.
#pragma once

#include <QAudioDevice>
#include <QIODevice>
#include <QObject>
#include <cstdint>
#include <memory>

#include "app/alarms/alarm_set.h"

class QAudioSink;

class AlarmSoundPlayer : public QObject {
    Q_OBJECT
public:
    // A disabled player (--no-sound) never sounds, never looks for a device, and is not
    // missing.
    explicit AlarmSoundPlayer(bool enabled);
    ~AlarmSoundPlayer() override;

    // Sounds `sound` from its start, in place of what sounded before; None stops.
    void Play(app::AlarmSound sound);
    app::AlarmSound Playing() const { return playing_; }
    // Whether the program could not sound the last sound it was asked for.
    bool Missing() const { return missing_; }

signals:
    void MissingChanged();

private:
    // The samples of the sound playing, pulled by the sink as it needs them.
    class ToneDevice : public QIODevice {
    public:
        void Begin(app::AlarmSound sound);
        bool isSequential() const override { return true; }
        qint64 bytesAvailable() const override;

    protected:
        qint64 readData(char* data, qint64 maxSize) override;
        qint64 writeData(const char*, qint64) override { return -1; }

    private:
        app::AlarmSound sound_ = app::AlarmSound::None;
        std::int64_t next_ = 0;  // the next sample's number
    };

    void OnSinkState();
    void SetMissing(bool missing);

    bool enabled_;
    bool missing_ = false;
    app::AlarmSound playing_ = app::AlarmSound::None;
    ToneDevice tone_;
    QAudioDevice device_;               // the desktop's default output, once found
    std::unique_ptr<QAudioSink> sink_;  // only while a sound plays
};
