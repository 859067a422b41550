#include "hyperlink/link_label.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTimerEvent>
#include <utility>

#include "hyperlink/link_accessible.h"
#include "hyperlink/link_launch.h"
#include "hyperlink/link_services.h"
#include "platform/drawing/font.h"
#include "platform/drawing/system_colors.h"
#include "platform/windows/window_style.h"

namespace {

QColor ToQColor(platform::COLORREF c) {
    return QColor(platform::RedOf(c), platform::GreenOf(c), platform::BlueOf(c));
}

}  // namespace

CLinkLabel::CLinkLabel(QWidget* parent) : QLabel(parent) { InstallLinkAccessibility(); }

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
    // Reachable by Tab (and by a click) so that the keyboard can open it too.
    setFocusPolicy(Qt::StrongFocus);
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

    // Measured in the underlined font so the hover look fits too. The height is the font's
    // character cell, the unit the dialog's own rows are laid out in.
    const int textWidth = QFontMetrics(underlinedFont_).horizontalAdvance(text());
    const int textHeight = platform::CellHeightOf(underlinedFont_);
    const hyperlink::EdgeRect fitted = hyperlink::FitWindowRect(
        {window.left(), window.top(), window.left() + window.width(),
         window.top() + window.height()},
        textWidth + borderWidth, textHeight + borderHeight, StaticStyle());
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

    if (hasFocus()) {
        QStyleOptionFocusRect focusFrame;
        focusFrame.initFrom(this);
        focusFrame.backgroundColor = ToQColor(platform::GetSysColor(platform::SysColor::ButtonFace));
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focusFrame, &painter, this);
    }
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
    EndHover();
}

void CLinkLabel::leaveEvent(QEvent* event) {
    // The same end as the timer's, also after a click left the timer running unhovered.
    if (hovering_ || hoverTimer_.isActive()) EndHover();
    QLabel::leaveEvent(event);
}

void CLinkLabel::EndHover() {
    hovering_ = false;
    hoverTimer_.stop();
    if (underlineMode_ != 1) setFont(plainFont_);
    // A little below the text too, where the underline was.
    update(rect().adjusted(0, 0, 0, 10));
}

void CLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    const bool endsDoubleClick = std::exchange(releaseEndsDoubleClick_, false);
    if (attached_ && (StaticStyle() & hyperlink::SS_NOTIFY) && event->button() == Qt::LeftButton &&
        !endsDoubleClick && rect().contains(event->position().toPoint()))
        OnClicked();
}

void CLinkLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double-click arrives here instead of as a press; its release
    // would otherwise count as a second click and open the target again.
    if (event->button() == Qt::LeftButton) releaseEndsDoubleClick_ = true;
    QLabel::mouseDoubleClickEvent(event);
}

void CLinkLabel::keyPressEvent(QKeyEvent* event) {
    const bool opens = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                       event->key() == Qt::Key_Space;
    if (!attached_ || !opens || (event->modifiers() & ~Qt::KeypadModifier)) {
        QLabel::keyPressEvent(event);
        return;
    }
    // Handled here, so Enter on a focused link never reaches the dialog's default action.
    event->accept();
    if (!event->isAutoRepeat()) OnClicked();
}

void CLinkLabel::OnClicked() {
    if (launchPending_) return;
    launchPending_ = true;
    // Only the flag: font and timer stay, and the next tick or move settles the look.
    hovering_ = false;
    hyperlink::OpenLink(linkTarget_, Services(), this, [this](int result) { OnOpenResult(result); });
}

void CLinkLabel::OnOpenResult(int result) {
    launchPending_ = false;
    visited_ = result > 32;
    if (visited_) {
        update();
    } else {
        Services().Beep();
        hyperlink::ReportOpenError(result, Services(), window());
    }
}
