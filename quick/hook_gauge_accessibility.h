// What assistive technology meets of a HookGauge: a progress bar with a value (the
// displayed value, the range's ends), named by its caption and described by its target
// with unit, the reading's state and its zone. The item joins the window's accessible tree
// as any item with Accessible properties does, and the same role, name and description
// stand in those properties for QML to read.
#pragma once

#include <QString>

namespace liftview {

class HookGaugeItem;

// Registers, once per process, the interface that describes HookGauge items.
void InstallHookGaugeAccessibility();
// The Accessible properties, once the item is complete (QML sets its own before).
void NameHookGauge(HookGaugeItem& item, const QString& caption);
void DescribeHookGauge(HookGaugeItem& item, const QString& description);
// Tells assistive technology that the displayed value has changed.
void AnnounceHookGaugeValue(HookGaugeItem& item);

}  // namespace liftview
