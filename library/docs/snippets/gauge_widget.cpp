#include "snippets.h"

//! [widget]
#include <QHBoxLayout>
#include <QSlider>
#include <QtNumeric>

#include <liftview/gauge.h>

void AddHookGauge(QWidget* window) {
    auto* gauge = new liftview::Gauge(window);
    gauge->setRange(0, 40);
    gauge->setUnit(QStringLiteral("m"));
    gauge->setCaption(QStringLiteral("Hook"));
    // A warning zone from 32 m, the limit at 36 m; no lower thresholds.
    gauge->setLimits(qQNaN(), qQNaN(), 32, 36);

    auto* slider = new QSlider(Qt::Vertical, window);
    slider->setRange(0, 40);
    QObject::connect(slider, &QSlider::valueChanged, gauge,
                     [gauge](int height) { gauge->setTarget(height); });
    QObject::connect(gauge, &liftview::Gauge::zoneChanged, window, [](liftview::ReadingZone zone) {
        if (zone == liftview::Limit) qWarning("the hook is at its upper limit");
    });

    auto* layout = new QHBoxLayout(window);
    layout->addWidget(gauge, 1);
    layout->addWidget(slider);
}
//! [widget]
