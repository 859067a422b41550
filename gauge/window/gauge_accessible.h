// What assistive technology learns about a gauge window: a progress indicator named by the
// caption, whose value (with its minimum and maximum) is the value last shown, and whose
// description is that value with its unit and the reading's state and zone in words
// ("20 m，实时，正常"). Value changes are announced at most about four times a second while
// the hook moves, and always once it settles, so a reader is never flooded with every step.
// A change of the state or the zone is announced at once, as one change of the description;
// the age of a stale reading changes the description without an announcement of its own.
#pragma once

#include <QString>

#include "gauge/model/gauge_reading.h"

class CGaugeWnd;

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
