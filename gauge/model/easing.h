// The gauge's easing: one step of the displayed value toward the target per frame.
#pragma once

namespace easing {

inline constexpr double kGapDivisor = 10;   // a tenth of the remaining gap per step...
inline constexpr double kMinStep = 3;       // ...but at least this much, toward the target
inline constexpr double kSnapDistance = 3;  // closer than this, the value lands on the target

}  // namespace easing

// The displayed value after one step from `displayed` toward `target`. Far from the target
// it covers a tenth of the gap, closer than 30 units 3 units per step, and a step that ends
// within 3 units of the target, or one too small to change the value at all, lands exactly
// on it. Equal values stay as they are.
double EaseStep(double displayed, double target);

// One step as above for a gauge whose range is `minValue` to `maxValue`. A shown value that
// lies beyond an end of the range, with the target back toward the range, is first brought
// to that end (or to the target, when the target is beyond the end too): everything past the
// end draws the hook at the end anyway, so a far-out value costs no more than crossing the
// range. Inside the range the steps are exactly those of EaseStep.
double EaseStepWithin(double displayed, double target, double minValue, double maxValue);
