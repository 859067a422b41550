// What assistive technology learns about a gauge window: a progress indicator named by the
// caption, whose value (with its minimum and maximum) is the value last shown, and whose
// description is that value with its unit ("20 m"). Value changes are announced at most
// about four times a second while the hook moves, and always once it settles, so a reader
// is never flooded with every step.
#pragma once

#include <QString>

class CGaugeWnd;

// What one shown gauge frame says: the value as printed under the bar (whole units), the
// range of the bar, and the printed text with its unit.
struct GaugeReading {
    double value = 0;
    double minimum = 0;
    double maximum = 0;
    QString text;  // empty: the frame carries no reading (an intro frame)
    bool operator==(const GaugeReading&) const = default;
};

// The shortest time between two value-change announcements of one gauge.
inline constexpr int kGaugeAnnounceIntervalMs = 250;

// Registers, once per process, the accessibility factory that describes gauge windows.
// UI thread.
void InstallGaugeAccessibility();

// UI thread: `gauge` now shows a new reading. Announces it at once unless an announcement
// went out within the interval; then the latest reading is announced when it ends.
void AnnounceGaugeReading(CGaugeWnd& gauge);
