#include "gauge/window/hook_gauge.h"

#include <utility>

CGauge::CGauge() : CGauge(std::make_unique<GaugeEngine>()) {}

CGauge::CGauge(std::unique_ptr<GaugeEngine> engine)
    : CGaugeWnd(std::move(engine)), engine_(static_cast<GaugeEngine&>(Engine())) {
    setAccessibleName(engine_.Caption());
    connect(&engine_, &GaugeEngine::ReadingChanged, this, &CGauge::ReadingChanged);
    connect(&engine_, &GaugeEngine::Started, this, &CGauge::Started);
    connect(&engine_, &GaugeEngine::ValueShown, this, &CGauge::ValueShown);
    connect(&engine_, &GaugeEngine::TargetReached, this, &CGauge::TargetReached);
}

CGauge::~CGauge() {
    OnDestroy();
}

void CGauge::SetCaption(const QString& caption) {
    engine_.SetCaption(caption);
    setAccessibleName(caption);
}
