#include "gauge/host/gauge_settings.h"

#include <algorithm>
#include <cmath>
#include <limits>

Q_LOGGING_CATEGORY(lcLiftviewGauge, "liftview.gauge")

namespace liftview {
namespace {

constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();

std::optional<double> Threshold(double value) {
    return std::isnan(value) ? std::nullopt : std::optional<double>(value);
}

double Shown(const std::optional<double>& threshold) { return threshold.value_or(kUnset); }

// The thresholds as a host names them.
constexpr ThresholdNames kThresholdNames{"lowerLimit", "lowerWarning", "upperWarning",
                                         "upperLimit"};

template <class T>
Setting Replace(T& stored, const T& value) {
    if (stored == value) return Setting::Unchanged;
    stored = value;
    return Setting::Changed;
}

}  // namespace

double GaugeSettings::DrawnMaximum() const {
    if (maximum_ == minimum_ && std::isfinite(std::nextafter(maximum_, HUGE_VAL)))
        return std::nextafter(maximum_, HUGE_VAL);
    return maximum_;
}

double GaugeSettings::LowerLimit() const { return Shown(limits_.lowerLimit); }
double GaugeSettings::LowerWarning() const { return Shown(limits_.lowerWarning); }
double GaugeSettings::UpperWarning() const { return Shown(limits_.upperWarning); }
double GaugeSettings::UpperLimit() const { return Shown(limits_.upperLimit); }

Setting GaugeSettings::SetRange(double minimum, double maximum) {
    if (!std::isfinite(minimum) || !std::isfinite(maximum)) {
        qCWarning(lcLiftviewGauge) << "setRange: refused, the ends must be finite numbers, not"
                                   << minimum << "and" << maximum;
        return Setting::Refused;
    }
    if (minimum > maximum) {
        qCWarning(lcLiftviewGauge).noquote()
            << QStringLiteral("setRange: refused, the range runs from %1 to %2; the minimum "
                              "must not lie above the maximum")
                   .arg(minimum)
                   .arg(maximum);
        return Setting::Refused;
    }
    if (minimum == minimum_ && maximum == maximum_) return Setting::Unchanged;
    minimum_ = minimum;
    maximum_ = maximum;
    return Setting::Changed;
}

Setting GaugeSettings::SetMinimum(double minimum) {
    return SetRange(minimum, std::isfinite(minimum) ? std::max(minimum, maximum_) : minimum);
}

Setting GaugeSettings::SetMaximum(double maximum) {
    return SetRange(std::isfinite(maximum) ? std::min(minimum_, maximum) : maximum, maximum);
}

Setting GaugeSettings::SetTarget(double target) {
    if (!std::isfinite(target)) {
        qCWarning(lcLiftviewGauge) << "setTarget: refused, not a finite number:" << target;
        return Setting::Refused;
    }
    return Replace(target_, target);
}

Setting GaugeSettings::SetUnit(const QString& unit) { return Replace(unit_, unit); }
Setting GaugeSettings::SetCaption(const QString& caption) { return Replace(caption_, caption); }
Setting GaugeSettings::SetDecimals(int decimals) {
    return Replace(decimals_, std::clamp(decimals, 0, 6));
}
Setting GaugeSettings::SetIntroEnabled(bool enabled) { return Replace(introEnabled_, enabled); }
Setting GaugeSettings::SetIntroText(const QString& text) { return Replace(introText_, text); }

Setting GaugeSettings::SetLimits(double lowerLimit, double lowerWarning, double upperWarning,
                                 double upperLimit) {
    const GaugeLimits limits{Threshold(lowerLimit), Threshold(lowerWarning),
                             Threshold(upperWarning), Threshold(upperLimit)};
    if (limits == limits_) return Setting::Unchanged;
    const std::string problem = LimitsProblem(limits, kThresholdNames);
    if (!problem.empty()) {
        qCWarning(lcLiftviewGauge).noquote()
            << "setLimits: refused:" << QString::fromStdString(problem);
        return Setting::Refused;
    }
    limits_ = limits;
    return Setting::Changed;
}

Setting GaugeSettings::SetThreshold(int index, double value) {
    if (std::isinf(value)) {
        qCWarning(lcLiftviewGauge).noquote()
            << QStringLiteral("%1: refused, not a finite number").arg(QLatin1String(kThresholdNames[index]));
        return Setting::Refused;
    }
    return Replace(limits_, WithThreshold(limits_, index, Threshold(value)));
}

Setting GaugeSettings::SetStaleAfter(int milliseconds) {
    if (milliseconds < 0) {
        qCWarning(lcLiftviewGauge) << "setStaleAfter: refused, a negative time:" << milliseconds;
        return Setting::Refused;
    }
    return Replace(staleAfterMs_, milliseconds);
}

Setting GaugeSettings::SetReadingState(ReadingState state) {
    if (state < ReadingState::Waiting || state > ReadingState::Lost) {
        qCWarning(lcLiftviewGauge) << "setReadingState: refused, not a reading state:"
                                   << int(state);
        return Setting::Refused;
    }
    if (state == ReadingState::Stale) {
        qCWarning(lcLiftviewGauge) << "setReadingState: refused, a reading turns stale by "
                                      "itself after the stale time";
        return Setting::Refused;
    }
    return Replace(state_, state);
}

bool GaugeSettings::TakeState(ReadingState state) {
    return Replace(state_, state) == Setting::Changed;
}

bool GaugeSettings::TakeZone(ReadingZone zone) { return Replace(zone_, zone) == Setting::Changed; }

}  // namespace liftview
