#include "app/alarms/alarm_sound_player.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <span>

#include "app/alarms/tone_pattern.h"

namespace {

// A tenth of a second buffered: a change of sound is heard that soon.
constexpr int kBufferMs = 100;

QAudioFormat ToneFormat() {
    QAudioFormat format;
    format.setSampleRate(app::kToneSampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

}  // namespace

void AlarmSoundPlayer::ToneDevice::Begin(app::AlarmSound sound) {
    sound_ = sound;
    next_ = 0;
}

qint64 AlarmSoundPlayer::ToneDevice::bytesAvailable() const {
    // An endless sound: always a buffer's worth, and whatever the base holds.
    return QIODevice::bytesAvailable() + app::kToneSampleRate * 2;
}

qint64 AlarmSoundPlayer::ToneDevice::readData(char* data, qint64 maxSize) {
    const auto samples = std::size_t(maxSize / 2);
    app::FillTone(sound_, next_, std::span(reinterpret_cast<std::int16_t*>(data), samples));
    next_ += std::int64_t(samples);
    return qint64(samples * 2);
}

AlarmSoundPlayer::AlarmSoundPlayer(bool enabled) : enabled_(enabled) {
    if (enabled_) tone_.open(QIODevice::ReadOnly);
}

AlarmSoundPlayer::~AlarmSoundPlayer() {
    if (sink_) sink_->stop();
}

void AlarmSoundPlayer::Play(app::AlarmSound sound) {
    if (sound == playing_) return;
    playing_ = sound;
    if (!enabled_) return;
    // Looked for only when a sound is due: a program that never alarms never touches the
    // sound server (no connection, no thread of its own). Asked again at each new sound,
    // so a sound server started later is found.
    if (sound != app::AlarmSound::None && device_.isNull()) {
        device_ = QMediaDevices::defaultAudioOutput();
        SetMissing(device_.isNull());
    }
    if (device_.isNull()) return;
    // A sink of its own for each sound: what the last one buffered goes with it, and a sink
    // started again after a stop was seen to take no more samples once its old stream had
    // drained (Qt 6.4 on PulseAudio).
    if (sink_) sink_->stop();
    sink_.reset();
    if (sound == app::AlarmSound::None) return;
    tone_.Begin(sound);
    sink_ = std::make_unique<QAudioSink>(device_, ToneFormat());
    sink_->setBufferSize(app::kToneSampleRate * 2 * kBufferMs / 1000);
    connect(sink_.get(), &QAudioSink::stateChanged, this, &AlarmSoundPlayer::OnSinkState);
    sink_->start(&tone_);
    OnSinkState();
}

void AlarmSoundPlayer::OnSinkState() {
    const QAudio::Error error = sink_->error();
    if (error == QAudio::OpenError || error == QAudio::IOError || error == QAudio::FatalError)
        SetMissing(true);
    else if (sink_->state() == QAudio::ActiveState)
        SetMissing(false);
}

void AlarmSoundPlayer::SetMissing(bool missing) {
    if (missing == missing_) return;
    missing_ = missing;
    emit MissingChanged();
}
