#include "platform/windows/fixed_size_window.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace platform {
namespace {

constexpr Qt::WindowStates kSizedByOthers = Qt::WindowMaximized | Qt::WindowFullScreen;

}  // namespace

FixedSizeWindow::FixedSizeWindow(QWidget& window, QSize contentSize)
    : QObject(&window), window_(window), contentSize_(contentSize) {
    window_.setFixedSize(contentSize_);
    window_.installEventFilter(this);
}

bool FixedSizeWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_) return QObject::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::Show:
            // The platform window exists from here on, before its first frame is shown.
            WatchRequestedStates();
            if (window_.windowState() & kSizedByOthers) Release();
            break;
        case QEvent::WindowStateChange:
            // Only the state the window system reports counts for going back to the fixed
            // size: a Wayland compositor still holds a window to its maximised size until it
            // has answered the request to leave that state.
            if (window_.windowState() & kSizedByOthers)
                Release();
            else if (event->spontaneous() && !(window_.windowState() & Qt::WindowMinimized))
                Fix();
            break;
        case QEvent::Resize:
            CentreContent();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

// A title bar drawn by the program itself asks its window for a new state directly. That
// request reaches the window system only after this returns, so letting go of the size
// limits here is early enough for the size the compositor will configure.
void FixedSizeWindow::WatchRequestedStates() {
    QWindow* handle = window_.windowHandle();
    if (watching_ || !handle) return;
    watching_ = true;
    connect(handle, &QWindow::windowStateChanged, this, [this, handle] {
        if (handle->windowStates() & kSizedByOthers) Release();
    });
}

void FixedSizeWindow::Release() {
    window_.setMinimumSize(0, 0);
    window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void FixedSizeWindow::Fix() {
    window_.setFixedSize(contentSize_);
}

// The content keeps its size and moves as one piece; the window's own background fills the
// rest.
void FixedSizeWindow::CentreContent() {
    const QSize size = window_.size();
    const QPoint offset(std::max(0, (size.width() - contentSize_.width()) / 2),
                        std::max(0, (size.height() - contentSize_.height()) / 2));
    const QPoint delta = offset - contentOffset_;
    if (delta.isNull()) return;
    for (QWidget* child : window_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow()) child->move(child->pos() + delta);
    contentOffset_ = offset;
}

}  // namespace platform
