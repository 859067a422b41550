/*
 * Gives assistive tools a gauge's value as text: Qt asks the installed factory for an object's
 * interface, which reads the value from the gauge window on each request.
 */
#include "gauge/gauge_accessible.h"

#include <QAccessibleWidget>

#include "gauge/gauge_wnd.h"

namespace {

class GaugeAccessible : public QAccessibleWidget {
public:
    explicit GaugeAccessible(CGaugeWnd* gauge)
        : QAccessibleWidget(gauge, QAccessible::Indicator), gauge_(gauge) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return gauge_->AccessibleValue();
        return QAccessibleWidget::text(t);
    }

private:
    CGaugeWnd* gauge_;
};

QAccessibleInterface* DescribeGauge(const QString&, QObject* object) {
    // For any other object the null result lets Qt go on to its other factories.
    if (auto* gauge = qobject_cast<CGaugeWnd*>(object)) return new GaugeAccessible(gauge);
    return nullptr;
}

}  // namespace

void InstallGaugeAccessibility() {
    // The static's initializer runs once, so repeated calls register nothing more.
    static const bool installed = [] {
        QAccessible::installFactory(&DescribeGauge);
        return true;
    }();
    (void)installed;
}
