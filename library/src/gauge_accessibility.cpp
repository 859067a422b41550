#include "gauge_accessibility.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

#include "liftview/gauge.h"

namespace liftview {
namespace {

class GaugeWidgetAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit GaugeWidgetAccessible(Gauge* gauge)
        : QAccessibleWidget(gauge, QAccessible::ProgressBar), gauge_(gauge) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return QString::number(gauge_->value(), 'f', gauge_->decimals());
        return QAccessibleWidget::text(t);
    }
    // The gauge is one object: its drawing surface is no child of interest.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QVariant currentValue() const override { return gauge_->value(); }
    void setCurrentValue(const QVariant&) override {}  // shown, not set by the user
    QVariant maximumValue() const override { return gauge_->maximum(); }
    QVariant minimumValue() const override { return gauge_->minimum(); }
    QVariant minimumStepSize() const override { return 0.0; }

private:
    Gauge* gauge_;
};

QAccessibleInterface* DescribeGaugeWidget(const QString&, QObject* object) {
    if (auto* gauge = qobject_cast<Gauge*>(object)) return new GaugeWidgetAccessible(gauge);
    return nullptr;
}

}  // namespace

void InstallGaugeWidgetAccessibility() {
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
