// The gauge's focus indicator: a transparent layer over the gauge's frames that draws the
// style's focus rectangle while the gauge (its parent) has the keyboard focus. The frames
// cover the whole widget, so the indicator has to lie above them.
#pragma once

#include <QWidget>

namespace liftview {

class FocusFrame : public QWidget {
public:
    explicit FocusFrame(QWidget* gauge);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace liftview
