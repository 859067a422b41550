#include "gauge/host/gauge_description.h"

#include "gauge/host/gauge_translations.h"

namespace liftview {
namespace {

QString StateWords(ReadingState state) {
    switch (state) {
        case ReadingState::Waiting:
            return GaugeText(QT_TRANSLATE_NOOP("liftview::Gauge", "waiting for a value"));
        case ReadingState::Live:
            return GaugeText(QT_TRANSLATE_NOOP("liftview::Gauge", "live"));
        case ReadingState::Stale:
            return GaugeText(QT_TRANSLATE_NOOP("liftview::Gauge", "stale"));
        case ReadingState::Lost:
            return GaugeText(QT_TRANSLATE_NOOP("liftview::Gauge", "source lost"));
    }
    return {};
}

QString ZoneWords(ReadingZone zone) {
    switch (zone) {
        case ReadingZone::Normal:
            return GaugeText(QT_TRANSLATE_NOOP("liftview::Gauge", "normal zone"));
        case ReadingZone::Warning:
            return GaugeText(QT_TRANSLATE_NOOP("liftview::Gauge", "warning zone"));
        case ReadingZone::Limit:
            return GaugeText(QT_TRANSLATE_NOOP("liftview::Gauge", "limit zone"));
    }
    return {};
}

}  // namespace

QString GaugeDescription(double target, int decimals, const QString& unit, ReadingState state,
                         ReadingZone zone) {
    const QString value =
        (QString::number(target, 'f', decimals) + QLatin1Char(' ') + unit).trimmed();
    //: The gauge's accessible description: %1 the target with its unit, %2 the reading's
    //: state, %3 its zone.
    return GaugeText(QT_TRANSLATE_NOOP("liftview::Gauge", "%1, %2, %3"))
        .arg(value, StateWords(state), ZoneWords(zone));
}

}  // namespace liftview
