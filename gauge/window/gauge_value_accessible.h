// What assistive technology meets of a gauge widget, the program's and the library's alike:
// one object (no children), a progress indicator whose value interface gives the value shown
// with its range, named by the widget's accessible name. What it reads comes from the widget
// that presents the gauge, asked afresh each time.
#pragma once

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QString>
#include <functional>
#include <optional>

// What a gauge widget says of itself at this moment.
struct GaugeAccessibleFacts {
    QString valueText;  // the value as a reader speaks it
    double value = 0;
    double minimum = 0;
    double maximum = 0;
    double step = 0;  // the smallest change of value the gauge shows
    // The description; none: the widget's own accessible description.
    std::optional<QString> description;
};

class GaugeValueAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    using Facts = std::function<GaugeAccessibleFacts()>;
    GaugeValueAccessible(QWidget* gauge, Facts facts);

    QString text(QAccessible::Text t) const override;
    // The gauge is one object: nothing inside it is of interest.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void* interface_cast(QAccessible::InterfaceType type) override;

    QVariant currentValue() const override { return facts_().value; }
    void setCurrentValue(const QVariant&) override {}  // shown, not set by the user
    QVariant maximumValue() const override { return facts_().maximum; }
    QVariant minimumValue() const override { return facts_().minimum; }
    QVariant minimumStepSize() const override { return facts_().step; }

private:
    Facts facts_;
};
