#include "platform/windows/window_style.h"

#include <QVariant>
#include <QWidget>

namespace platform {
namespace {

constexpr const char* kStyleProperty = "liftview_window_style";
constexpr const char* kIdProperty = "liftview_control_id";

}  // namespace

WindowStyle GetWindowStyle(const QWidget& widget) {
    return WindowStyle(widget.property(kStyleProperty).toUInt());
}

void SetWindowStyle(QWidget& widget, WindowStyle style) {
    widget.setProperty(kStyleProperty, QVariant::fromValue(uint(style)));
}

int GetControlId(const QWidget& widget) { return widget.property(kIdProperty).toInt(); }

void SetControlId(QWidget& widget, int id) { widget.setProperty(kIdProperty, id); }

}  // namespace platform
