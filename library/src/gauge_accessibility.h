// What assistive technology meets of the public gauge: the widget itself, as a progress
// indicator with a value (minimum, maximum, current), named by its caption, described by
// its target with unit, the reading's state and its zone in words. The inner drawing
// surface is not shown to it.
#pragma once

namespace liftview {

class Gauge;

// Registers, once per process, the accessibility factory of the public gauge.
void InstallGaugeFaceAccessibility();
// Renews the gauge's accessible description from its target, state and zone.
void UpdateGaugeFaceDescription(Gauge& gauge);
// Tells assistive technology that the gauge's value has changed (the hook has settled).
void AnnounceGaugeFaceValue(Gauge& gauge);

}  // namespace liftview
