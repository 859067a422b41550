// The clock of a reading's stale time, on the owner's thread: when the last value came, and
// one single-shot timer for the next moment the reading's staleness changes (the stale
// time running out, then each whole second of a stale reading's age). Stopped whenever
// there is nothing to count, so a settled gauge has no periodic wake-up for its reading.
#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <optional>

#include "gauge/model/staleness.h"

class StaleClock : public QObject {
    Q_OBJECT

public:
    StaleClock();

    // A value has come now (or the host has called the reading live again); `age` old when
    // its measurement is older than its arrival.
    void Restart(std::chrono::milliseconds age = std::chrono::milliseconds(0));
    // The host's word that the reading is stale until the next value.
    void HoldStale(bool held) { heldStale_ = held; }
    // The reading's staleness now, with `staleAfter`.
    Staleness Now(std::chrono::milliseconds staleAfter) const;
    // Fires Due after `wait`, or never.
    void Arm(std::optional<std::chrono::milliseconds> wait);

signals:
    void Due();

private:
    QTimer timer_;
    std::chrono::steady_clock::time_point lastValue_ = std::chrono::steady_clock::now();
    bool heldStale_ = false;
};
