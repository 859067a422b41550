#include "focus_frame.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

namespace liftview {

FocusFrame::FocusFrame(QWidget* gauge) : QWidget(gauge) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(gauge->rect());
}

void FocusFrame::paintEvent(QPaintEvent*) {
    if (!parentWidget()->hasFocus()) return;
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(parentWidget());
    option.rect = rect().adjusted(1, 1, -1, -1);
    option.backgroundColor = parentWidget()->palette().color(parentWidget()->backgroundRole());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    // Styles that draw no focus rectangle of their own still show where the focus is.
    painter.setPen(QPen(parentWidget()->palette().color(QPalette::Highlight), 2));
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

}  // namespace liftview
