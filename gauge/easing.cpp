#include "gauge/easing.h"

#include <cmath>

double EaseStep(double displayed, double target) {
    if (displayed == target) return displayed;
    double step = (target - displayed) / easing::kGapDivisor;
    if (std::fabs(step) < easing::kMinStep) step = step > 0 ? easing::kMinStep : -easing::kMinStep;
    const double next = displayed + step;
    return std::fabs(target - next) < easing::kSnapDistance ? target : next;
}
