// What assistive technology learns about a gauge window: a progress indicator named by the
// caption, whose value (with its minimum and maximum) is the value last shown, and whose
// description is that value with its unit and the reading's state and zone in words
// ("20 m，实时，正常"). Value changes are announced at most about four times a second while
// the hook moves, and always once it settles, so a reader is never flooded with every step.
// A change of the state or the zone is announced at once, as one change of the description;
// the age of a stale reading changes the description without an announcement of its own.
#pragma once

#include <QString>

#include "gauge/model/reading.h"

class CGaugeWnd;

// What one shown gauge frame says: the value as printed under the bar (whole units), the
// range of the bar, the printed value with its unit (the state's words when there is no
// value), and the reading's state, zone and stale age.
struct GaugeReading {
    double value = 0;
    double minimum = 0;
    double maximum = 0;
    QString text;  // empty: the frame carries no reading (an intro frame)
    ReadingState state = ReadingState::Live;
    ReadingZone zone = ReadingZone::Normal;
    int staleSeconds = 0;
    bool operator==(const GaugeReading&) const = default;
};

// The description a screen reader gives: the text, then the state (with the age when
// stale) and the zone in words, joined by full-width commas; only the text when there is
// no value (waiting).
QString ReadingDescription(const GaugeReading& reading);

// The shortest time between two value-change announcements of one gauge.
inline constexpr int kGaugeAnnounceIntervalMs = 250;

// Registers, once per process, the accessibility factory that describes gauge windows.
// UI thread.
void InstallGaugeAccessibility();

// UI thread: `gauge` now shows a new reading. Announces it at once unless an announcement
// went out within the interval; then the latest reading is announced when it ends.
void AnnounceGaugeReading(CGaugeWnd& gauge);
// UI thread: the reading's state or zone on `gauge` has changed; one description change.
void AnnounceGaugeStatus(CGaugeWnd& gauge);
