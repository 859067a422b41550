/*
 * Connects Gauge widgets to Qt's accessibility layer. A factory registered with QAccessible wraps
 * a Gauge in an accessible object whose callback reads the widget's current text, value and range,
 * and a separate call raises the value-changed event.
 */
#include "gauge_accessibility.h"

#include <QAccessibleValueInterface>

#include "gauge/window/gauge_value_accessible.h"
#include "liftview/gauge.h"

namespace liftview {
namespace {

QAccessibleInterface* DescribeGaugeWidget(const QString&, QObject* object) {
    // The widget's value as its label prints it; the description is the widget's own,
    // which the host piece keeps.
    if (auto* gauge = qobject_cast<Gauge*>(object)) {
        return new GaugeValueAccessible(gauge, [gauge] {
            GaugeAccessibleFacts facts;
            facts.valueText = QString::number(gauge->value(), 'f', gauge->decimals());
            facts.value = gauge->value();
            facts.minimum = gauge->minimum();
            facts.maximum = gauge->maximum();
            return facts;
        });
    }
    // Null tells Qt that this factory does not handle the object.
    return nullptr;
}

}  // namespace

void InstallGaugeWidgetAccessibility() {
    // The static's initializer runs once, so repeated calls do not register the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(DescribeGaugeWidget);
        return true;
    }();
    (void)installed;
}

void AnnounceGaugeWidgetValue(Gauge& gauge) {
    if (!QAccessible::isActive()) return;
    QAccessibleValueChangeEvent event(&gauge, gauge.value());
    QAccessible::updateAccessibility(&event);
}

}  // namespace liftview
