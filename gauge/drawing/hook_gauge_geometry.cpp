#include "gauge/drawing/hook_gauge_geometry.h"

#include <cmath>

namespace {

// The value as the hook places it: inside the range; NaN counts as below it.
double ClampForPlacing(double value, double minValue, double maxValue) {
    if (value > maxValue) return maxValue;
    if (value < minValue || std::isnan(value)) return minValue;
    return value;
}

// (maximum - v) / (maximum - minimum) for a v inside the range. Two finite limits can lie
// further apart than the largest double (-1e308 to 1e308); then both differences are taken
// from the halves, which cannot overflow, and their quotient is the same. Ordinary ranges
// keep the plain differences, which are exact where halving a subnormal would not be.
double ShareBelowTop(double minValue, double maxValue, double v) {
    double range = maxValue - minValue;
    double gap = maxValue - v;
    if (std::isinf(range)) {
        range = maxValue / 2 - minValue / 2;
        gap = maxValue / 2 - v / 2;
    }
    return range != 0 ? gap / range : 1.0;
}

// The top of the hook's block for a share of the travel below its top position.
float HookTopFor(const HookGaugeGeometry& g, double fromTop) {
    return float(g.barTop + g.barHeight -
                 (g.barHeight - 10 * g.b - (g.barHeight - 12 * g.b - 10 * g.b) * fromTop));
}

}  // namespace

float HookTopAt(const HookGaugeGeometry& g, double minValue, double maxValue, double value) {
    return HookTopFor(g, ShareBelowTop(minValue, maxValue,
                                       ClampForPlacing(value, minValue, maxValue)));
}

HookGaugeGeometry ComputeHookGaugeGeometry(float width, float height, double minValue,
                                           double maxValue, double value) {
    HookGaugeGeometry g;
    g.width = width;
    g.u = double(height) / 100;
    g.barLeft = float(width / 2 - 12 * g.u);
    g.barTop = float(height / 2 - 42 * g.u);
    g.barWidth = float(14 * g.u);
    g.barHeight = float(84 * g.u);
    g.b = double(g.barHeight) / 100;
    g.placingValue = ClampForPlacing(value, minValue, maxValue);

    // Share of the travel below the top position; with no range the hook rests at the bottom.
    // A reversed range (minimum above maximum) still divides: the clamp then leaves the
    // placing value at one end or the other.
    g.fromTop = ShareBelowTop(minValue, maxValue, g.placingValue);
    g.hookTop = HookTopFor(g, g.fromTop);
    g.hookLeft = float(g.barLeft + g.barWidth / 2 - 3 * g.b);
    g.labelX = float(g.barLeft + g.barWidth + 0.1 * g.barWidth);
    g.fontHeight = int(6 * g.u);

    g.maxLabelAnchor = {g.labelX, float(g.barTop + 10 * g.b + 10 * g.b)};
    g.minLabelAnchor = {g.labelX, float(g.barTop + g.barHeight - 12 * g.b + 10 * g.b)};
    const float barCentre = float(g.barLeft + g.barWidth / 2);
    g.valueLabelAnchor = {barCentre, float(g.barTop + g.barHeight + 0.1 * g.u)};
    g.captionAnchor = {barCentre, float(g.barTop - 0.1 * g.u)};
    return g;
}
