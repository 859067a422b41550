#include "gauge/window/gauge_value_accessible.h"

#include <utility>

GaugeValueAccessible::GaugeValueAccessible(QWidget* gauge, Facts facts)
    : QAccessibleWidget(gauge, QAccessible::ProgressBar), facts_(std::move(facts)) {}

QString GaugeValueAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) return facts_().valueText;
    if (t == QAccessible::Description) {
        if (std::optional<QString> description = facts_().description) return *description;
    }
    return QAccessibleWidget::text(t);
}

void* GaugeValueAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}
