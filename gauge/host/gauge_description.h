// The accessible description of a gauge in the user's language: its target with the unit,
// the reading's state and its zone ("12.5 m, live, normal zone"). The same words for the
// widget and the Qt Quick item; English sources, translated through the library's texts.
#pragma once

#include <QString>

#include "gauge/model/reading.h"

namespace liftview {

QString GaugeDescription(double target, int decimals, const QString& unit, ReadingState state,
                         ReadingZone zone);

}  // namespace liftview
