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
// The Accessible properties, once the item is complete (QML sets its own before). A name or
// description the host set itself (another than `givenLast`, the one the item gave last)
// stays; `givenLast` becomes the one given.
void NameHookGauge(HookGaugeItem& item, const QString& caption, QString& givenLast);
void DescribeHookGauge(HookGaugeItem& item, const QString& description, QString& givenLast);
// Tells assistive technology that the displayed value has changed.
void AnnounceHookGaugeValue(HookGaugeItem& item);

}  // namespace liftview
