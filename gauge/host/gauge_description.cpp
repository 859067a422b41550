#include "gauge/host/gauge_description.h"

#include <QCoreApplication>

namespace liftview {
namespace {

// The context stays the widget's class name, where the translations were first written.
QString StateWords(ReadingState state) {
    switch (state) {
        case ReadingState::Waiting:
            return QCoreApplication::translate("liftview::Gauge", "waiting for a value");
        case ReadingState::Live:
            return QCoreApplication::translate("liftview::Gauge", "live");
        case ReadingState::Stale:
            return QCoreApplication::translate("liftview::Gauge", "stale");
        case ReadingState::Lost:
            return QCoreApplication::translate("liftview::Gauge", "source lost");
    }
    return {};
}

QString ZoneWords(ReadingZone zone) {
    switch (zone) {
        case ReadingZone::Normal:
            return QCoreApplication::translate("liftview::Gauge", "normal zone");
        case ReadingZone::Warning:
            return QCoreApplication::translate("liftview::Gauge", "warning zone");
        case ReadingZone::Limit:
            return QCoreApplication::translate("liftview::Gauge", "limit zone");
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
    return QCoreApplication::translate("liftview::Gauge", "%1, %2, %3")
        .arg(value, StateWords(state), ZoneWords(zone));
}

}  // namespace liftview
