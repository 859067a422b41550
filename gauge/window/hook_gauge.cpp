/*
 * Joins the gauge widget to its engine through a host object: limits go down through the host, and
 * signals from host and engine come out as the widget's own.
 */
#include "gauge/window/hook_gauge.h"

#include <cmath>
#include <utility>

CGauge::CGauge() : CGauge(std::make_unique<GaugeEngine>()) {}

CGauge::CGauge(std::unique_ptr<GaugeEngine> engine)
    : CGaugeWnd(std::move(engine)),
      engine_(static_cast<GaugeEngine&>(Engine())),
      host_(engine_) {
    setAccessibleName(host_.Settings().Caption());
    connect(&host_, &liftview::GaugeHost::captionChanged, this, &QWidget::setAccessibleName);
    connect(&engine_, &GaugeEngine::ReadingChanged, this, &CGauge::ReadingChanged);
    connect(&host_, &liftview::GaugeHost::started, this, &CGauge::Started);
    connect(&host_, &liftview::GaugeHost::valueChanged, this, &CGauge::ValueShown);
    connect(&host_, &liftview::GaugeHost::targetReached, this, &CGauge::TargetReached);
}

CGauge::~CGauge() {
    OnDestroy();
}

bool CGauge::SetLimits(const GaugeLimits& limits) {
    const auto shown = [](const std::optional<double>& threshold) {
        // NaN stands for an absent threshold: with only an upper limit of 80, the host gets NaN,
        // NaN, NaN, 80.
        return threshold.value_or(std::nan(""));
    };
    return host_.SetLimits(shown(limits.lowerLimit), shown(limits.lowerWarning),
                           shown(limits.upperWarning), shown(limits.upperLimit));
}
