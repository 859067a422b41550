#include "gauge/model/easing.h"

#include <cmath>

double EaseStep(double displayed, double target) {
    if (displayed == target) return displayed;
    double step = (target - displayed) / easing::kGapDivisor;
    // Values further apart than the largest double (-1e308 and 1e308): the tenth of the gap
    // from the tenths of the values, which cannot overflow.
    if (std::isinf(step)) step = target / easing::kGapDivisor - displayed / easing::kGapDivisor;
    if (std::fabs(step) < easing::kMinStep) step = step > 0 ? easing::kMinStep : -easing::kMinStep;
    const double next = displayed + step;
    // Near the largest doubles a step can be smaller than the spacing of the values and
    // change nothing; the target is then as close as it can be shown, so land on it.
    if (next == displayed) return target;
    return std::fabs(target - next) < easing::kSnapDistance ? target : next;
}

double EaseStepWithin(double displayed, double target, double minValue, double maxValue) {
    const double low = std::fmin(minValue, maxValue);
    const double high = std::fmax(minValue, maxValue);
    double from = displayed;
    if (displayed > high && target < displayed) from = std::fmax(high, target);
    if (displayed < low && target > displayed) from = std::fmin(low, target);
    return EaseStep(from, target);
}
