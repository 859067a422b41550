#include "hyperlink/link_label.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTimerEvent>

#include "hyperlink/link_launch.h"
#include "hyperlink/link_services.h"
#include "platform/drawing/system_colors.h"
#include "platform/windows/window_style.h"

namespace {

QColor ToQColor(platform::COLORREF c) {
    return QColor(platform::RedOf(c), platform::GreenOf(c), platform::BlueOf(c));
}

}  // namespace

CLinkLabel::CLinkLabel(QWidget* parent) : QLabel(parent) {}

CLinkLabel::~CLinkLabel() = default;

void CLinkLabel::SetLink(QString url, QString tip) {
    linkTarget_ = std::move(url);
    if (!attached_) return;
    FitToText();
    setToolTip(tip);
}

int CLinkLabel::StaticStyle() const { return int(platform::GetWindowStyle(*this)); }

void CLinkLabel::SetStaticStyle(int style) {
    platform::SetWindowStyle(*this, platform::WindowStyle(style));
    Qt::Alignment align = (style & hyperlink::SS_CENTERIMAGE) ? Qt::AlignVCenter : Qt::AlignTop;
    if (style & hyperlink::SS_CENTER)
        align |= Qt::AlignHCenter;
    else if (style & hyperlink::SS_RIGHT)
        align |= Qt::AlignRight;
    else
        align |= Qt::AlignLeft;
    setAlignment(align);
}

void CLinkLabel::SetServices(hyperlink::LinkServices* services) { services_ = services; }

hyperlink::LinkServices& CLinkLabel::Services() const {
    return services_ ? *services_ : hyperlink::DefaultLinkServices();
}

void CLinkLabel::AttachToWindow() {
    if (attached_) return;
    attached_ = true;
    SetStaticStyle(StaticStyle() | hyperlink::SS_NOTIFY);
    if (linkTarget_.isEmpty()) linkTarget_ = text();
    if (text().isEmpty()) setText(linkTarget_);

    // A widget always has a font: its own, else its parent's, else the application's.
    plainFont_ = font();
    underlinedFont_ = plainFont_;
    underlinedFont_.setUnderline(true);

    // Moves must arrive without a pressed button for the hover entry.
    setMouseTracking(true);
    FitToText();
    LoadHandCursor();
    setToolTip(linkTarget_);
}

void CLinkLabel::FitToText() {
    if (!attached_ || !fitToText_) return;
    const QRect window = geometry();
    const QRect client = contentsRect();
    const int borderWidth = window.width() - client.width();
    const int borderHeight = window.height() - client.height();

    // Measured in the underlined font so the hover look fits too.
    const QSize textSize = QFontMetrics(underlinedFont_).size(Qt::TextSingleLine, text());
    const hyperlink::EdgeRect fitted = hyperlink::FitWindowRect(
        {window.left(), window.top(), window.left() + window.width(),
         window.top() + window.height()},
        textSize.width() + borderWidth, textSize.height() + borderHeight, StaticStyle());
    setGeometry(fitted.left, fitted.top, fitted.right - fitted.left, fitted.bottom - fitted.top);
}

void CLinkLabel::LoadHandCursor() {
    if (linkCursor_) return;
    linkCursor_ = QCursor(Qt::PointingHandCursor);
    setCursor(*linkCursor_);
}

hyperlink::COLORREF CLinkLabel::TextColor() const {
    return hyperlink::ChooseLinkColor(hovering_, visited_, normalColor_, visitedColor_,
                                      hoverColor_);
}

void CLinkLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(platform::GetSysColor(platform::SysColor::ButtonFace)));

    // The text goes straight onto that background, in the colour of the current state.
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, ToQColor(TextColor()));
    style()->drawItemText(&painter, contentsRect(),
                          int(QStyle::visualAlignment(layoutDirection(), alignment())), pal,
                          isEnabled(), text(), QPalette::WindowText);
}

void CLinkLabel::mouseMoveEvent(QMouseEvent* event) {
    OnMouseMove();
    QLabel::mouseMoveEvent(event);
}

void CLinkLabel::OnMouseMove() {
    if (hovering_) return;
    hovering_ = true;
    if (underlineMode_ == -1) setFont(underlinedFont_);
    update();
    hoverTimer_.start(kHoverPollMs, this);
}

void CLinkLabel::timerEvent(QTimerEvent* event) {
    if (event->timerId() != hoverTimer_.timerId()) {
        QLabel::timerEvent(event);
        return;
    }
    OnTimer();
}

void CLinkLabel::OnTimer() {
    if (rect().contains(mapFromGlobal(QCursor::pos()))) return;
    hovering_ = false;
    hoverTimer_.stop();
    if (underlineMode_ != 1) setFont(plainFont_);
    // A little below the text too, where the underline was.
    update(rect().adjusted(0, 0, 0, 10));
}

void CLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (attached_ && (StaticStyle() & hyperlink::SS_NOTIFY) && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint()))
        OnClicked();
}

void CLinkLabel::OnClicked() {
    // Only the flag: font and timer stay, and the next tick or move settles the look.
    hovering_ = false;
    const int result = hyperlink::OpenLink(linkTarget_, Services());
    visited_ = result > 32;
    if (visited_) {
        update();
    } else {
        Services().Beep();
        hyperlink::ReportOpenError(result, Services(), window());
    }
}
