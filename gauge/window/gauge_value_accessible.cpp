#include "gauge/window/gauge_value_accessible.h"

#include <utility>

GaugeValueAccessible::GaugeValueAccessible(QWidget* gauge, Facts facts)
    : QAccessibleWidget(gauge, QAccessible::ProgressBar), facts_(std::move(facts)) {}

QString GaugeValueAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) return facts_().valueText;
    if (t == QAccessible::Description) {
        // Taken whole, not copied into an optional of its own: g++ 12 at -O3 then warns
        // of an uninitialised member, which breaks a release build with warnings as errors.
        const GaugeAccessibleFacts facts = facts_();
        if (facts.description.has_value()) return facts.description.value();
    }
    return QAccessibleWidget::text(t);
}

void* GaugeValueAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}
