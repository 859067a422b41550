// A plain Qt thermometer widget, the yardstick for one gauge frame: a scale with labelled
// major and unlabelled minor ticks, a sunken pipe and the liquid up to the value, painted
// the way technical widget libraries paint theirs (QwtThermo's default look: no caching,
// everything drawn on every paint, rectangles without anti-aliasing, anti-aliased text).
#pragma once

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <QWidget>
#include <qdrawutil.h>

class ThermometerWidget : public QWidget {
public:
    explicit ThermometerWidget(QSize size) { resize(size); }

    void setValue(double value) { value_ = value; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        const int border = 2;
        const int margin = fontMetrics().height() / 2 + 4;
        const QRect pipe(width() / 2, margin, 16, height() - 2 * margin);
        qDrawShadePanel(&painter, pipe.adjusted(-border, -border, border, border), palette(),
                        true, border);
        painter.fillRect(pipe, palette().base());
        const double share = (value_ - kMin) / (kMax - kMin);
        const int liquid = int(pipe.height() * std::clamp(share, 0.0, 1.0));
        painter.fillRect(QRect(pipe.left(), pipe.bottom() - liquid + 1, pipe.width(), liquid),
                         palette().buttonText());

        // The scale left of the pipe: a backbone, majors every 20 with labels, 4 minors
        // between.
        const int spine = pipe.left() - border - 4;
        painter.setPen(palette().text().color());
        painter.drawLine(spine, pipe.top(), spine, pipe.bottom());
        for (int tick = 0; tick <= 25; ++tick) {
            const int y = pipe.bottom() - int(std::lround(pipe.height() * tick / 25.0));
            const bool major = tick % 5 == 0;
            painter.drawLine(spine - (major ? 8 : 4), y, spine, y);
            if (!major) continue;
            const QString label = QString::number(kMin + (kMax - kMin) * tick / 25);
            const QRect box(0, y - margin, spine - 10, 2 * margin);
            painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, label);
        }
    }

private:
    static constexpr double kMin = 0;
    static constexpr double kMax = 100;
    double value_ = 0;
};
