#include "gauge/hook_gauge_geometry.h"

#include <cmath>

namespace {

// The value as the hook places it: inside the range; NaN counts as below it.
double ClampForPlacing(double value, double minValue, double maxValue) {
    if (value > maxValue) return maxValue;
    if (value < minValue || std::isnan(value)) return minValue;
    return value;
}

}  // namespace

HookGaugeGeometry ComputeHookGaugeGeometry(float width, float height, double minValue,
                                           double maxValue, double value) {
    HookGaugeGeometry g;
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
    const double range = maxValue - minValue;
    const double fromTop = range != 0 ? (maxValue - g.placingValue) / range : 1.0;
    g.hookTop = float(g.barTop + g.barHeight -
                      (g.barHeight - 10 * g.b - (g.barHeight - 12 * g.b - 10 * g.b) * fromTop));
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
