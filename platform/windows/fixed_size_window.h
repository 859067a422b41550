// Keeps a top-level window at the fixed size of its content, except while it is maximised or
// full screen. A window with equal minimum and maximum sizes tells window managers and
// compositors that it cannot be resized or maximised, and good ones offer neither. Some offer
// it anyway (Qt's own title bar on Wayland draws a maximise button for every window), and a
// Wayland compositor ends the connection of a client whose maximised or full-screen surface
// keeps another size than the one it configured. So the window lets go of its size limits as
// soon as a maximised or full-screen state is asked for, takes whatever size it is given, and
// keeps its content at the fixed size, centred. Once the compositor or window manager reports
// it back in the normal state, the window is fixed at its content size again.
#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>

class QWidget;

namespace platform {

class FixedSizeWindow : public QObject {
    Q_OBJECT
public:
    // Fixes `window` at `contentSize` and watches it for as long as it lives.
    FixedSizeWindow(QWidget& window, QSize contentSize);

    // Where the content's top-left corner sits in the window now: (0, 0) at the fixed size.
    QPoint ContentOffset() const { return contentOffset_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WatchRequestedStates();
    void Release();
    void Fix();
    void CentreContent();

    QWidget& window_;
    QSize contentSize_;
    QPoint contentOffset_;
    bool watching_ = false;
};

}  // namespace platform
