// What assistive technology meets of the public gauge: the widget itself, as a progress
// indicator with a value (minimum, maximum, current), named by its caption, described by
// its target with unit, the reading's state and its zone in words (the host's description,
// kept as the widget's accessible description).
#pragma once

namespace liftview {

class Gauge;

// Registers, once per process, the accessibility factory of the public gauge.
void InstallGaugeWidgetAccessibility();
// Tells assistive technology that the gauge's value has changed (the hook has settled).
void AnnounceGaugeWidgetValue(Gauge& gauge);

}  // namespace liftview
