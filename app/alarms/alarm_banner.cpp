/*
 * Paints the alarm words and their look over the whole label. Show stores the alarms and the text,
 * SetFlashOn stores the flash phase, and both ask for a repaint when something changed. paintEvent
 * then works out fill, border and text colour from those stored values and splits the text at its
 * line break into headline and details.
 */
#include "app/alarms/alarm_banner.h"

#include <QPainter>
#include <QPalette>
#include <algorithm>

#include "app/alarms/alarm_words.h"
#include "app/alarms/banner_look.h"

AlarmBanner::AlarmBanner() {
    setTextFormat(Qt::PlainText);
    setFocusPolicy(Qt::NoFocus);
    Show({}, false);
}

void AlarmBanner::Show(const app::AlarmSet& alarms, bool soundMissing) {
    // Compared before alarms_ is overwritten; the look may change while the words stay the same,
    // so this drives its own repaint.
    const bool changed = !(alarms == alarms_);
    alarms_ = alarms;
    const QString details = app::BannerDetails(alarms, soundMissing);
    const QString text = app::BannerHeadline(alarms) +
                         (details.isEmpty() ? QString() : QStringLiteral("\n") + details);
    // The same words again are no news for a screen reader.
    if (text != this->text()) setText(text);
    if (changed) update();
}

void AlarmBanner::SetFlashOn(bool on) {
    if (on == flashOn_) return;
    flashOn_ = on;
    update();
}

void AlarmBanner::paintEvent(QPaintEvent*) {
    const app::BannerLook look =
        app::LookOfBanner(alarms_, flashOn_, palette().color(QPalette::Button));
    QPainter painter(this);
    const QRect area = rect();
    painter.fillRect(area, look.fill);
    if (look.hatched) painter.fillRect(area, QBrush(look.border, Qt::BDiagPattern));
    QPen pen(look.border, look.borderWidth, look.borderStyle);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    // The pen straddles the path: inset so that the whole border falls inside.
    const int width = look.borderWidth;
    // With a border of 3 on a side of 100 pixels the path runs from 1 to 98 and the pen covers 0
    // to 99.
    painter.drawRect(area.adjusted(width / 2, width / 2, -(width + 1) / 2, -(width + 1) / 2));
    const QStringList lines = text().split(QLatin1Char('\n'));
    QFont headlineFont = font();
    headlineFont.setBold(true);
    headlineFont.setPixelSize(std::max(1, font().pixelSize()) * 4 / 3);
    painter.setPen(look.text);
    const QRect inner = area.adjusted(6, 2, -6, -2);
    if (lines.size() < 2) {
        painter.setFont(headlineFont);
        painter.drawText(inner, Qt::AlignCenter, lines.value(0));
        return;
    }
    // Three fifths go to the headline: an inner height of 40 splits into 24 and 16.
    const int half = inner.height() * 3 / 5;
    painter.setFont(headlineFont);
    painter.drawText(QRect(inner.left(), inner.top(), inner.width(), half),
                     Qt::AlignHCenter | Qt::AlignBottom, lines[0]);
    painter.setFont(font());
    painter.drawText(QRect(inner.left(), inner.top() + half, inner.width(), inner.height() - half),
                     Qt::AlignHCenter | Qt::AlignVCenter, lines[1]);
}
