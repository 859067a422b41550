#include "gauge/window/gauge_accessible.h"

#include <QTimer>

#include "gauge/window/gauge_value_accessible.h"
#include "gauge/window/gauge_wnd.h"

namespace {

QAccessibleInterface* DescribeGauge(const QString&, QObject* object) {
    // A progress bar is what readers announce as a level with a value; AT-SPI gives it the
    // Value interface. The program's gauge speaks what its frame on screen reads: the value
    // with its unit, and the state and zone in the program's words. The description follows
    // the shown value without an event of its own per step: the value-change announcements
    // are what readers follow.
    if (auto* gauge = qobject_cast<CGaugeWnd*>(object)) {
        return new GaugeValueAccessible(gauge, [gauge] {
            const GaugeReading& reading = gauge->Reading();
            return GaugeAccessibleFacts{reading.text, reading.value, reading.minimum,
                                        reading.maximum, 1.0, ReadingDescription(reading)};
        });
    }
    return nullptr;
}

// Paces one gauge's announcements: the first change goes out at once and opens an
// interval; changes within it wait for its end, when only the latest goes out (and opens
// the next interval). A gauge that stands still announces nothing more.
class ValueAnnouncer : public QObject {
public:
    explicit ValueAnnouncer(CGaugeWnd& gauge) : QObject(&gauge), gauge_(gauge) {
        setObjectName(QLatin1String(kName));
        interval_.setSingleShot(true);
        interval_.setInterval(kGaugeAnnounceIntervalMs);
        connect(&interval_, &QTimer::timeout, this, [this] {
            if (std::exchange(waiting_, false)) Announce();
        });
    }

    void Changed() {
        // Without a listener there is nothing to pace: no timer, so a moving hook wakes
        // the UI thread for its frames and paints only.
        if (!QAccessible::isActive()) return;
        if (interval_.isActive()) {
            waiting_ = true;
            return;
        }
        Announce();
    }

    static constexpr const char* kName = "gaugeValueAnnouncer";

private:
    void Announce() {
        interval_.start();
        if (!QAccessible::isActive()) return;
        QAccessibleValueChangeEvent event(&gauge_, gauge_.Reading().value);
        QAccessible::updateAccessibility(&event);
    }

    CGaugeWnd& gauge_;
    QTimer interval_;
    bool waiting_ = false;  // a change arrived within the running interval
};

}  // namespace

void InstallGaugeAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(&DescribeGauge);
        return true;
    }();
    (void)installed;
}

void AnnounceGaugeStatus(CGaugeWnd& gauge) {
    if (!QAccessible::isActive()) return;
    QAccessibleEvent event(&gauge, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

void AnnounceGaugeReading(CGaugeWnd& gauge) {
    auto* announcer = static_cast<ValueAnnouncer*>(gauge.findChild<QObject*>(
        QLatin1String(ValueAnnouncer::kName), Qt::FindDirectChildrenOnly));
    if (!announcer) announcer = new ValueAnnouncer(gauge);
    announcer->Changed();
}
