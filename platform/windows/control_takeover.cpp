#include "platform/windows/control_takeover.h"

#include <QVariant>
#include <QWidget>

#include "platform/windows/template_dialog.h"
#include "platform/windows/window_style.h"

namespace platform {

bool TakeOverControl(TemplateDialog& dialog, int id, QWidget& control,
                     const std::function<void()>& attach) {
    QWidget* original = dialog.GetDlgItem(id);
    if (!original || original == &control) return false;

    control.setParent(&dialog);
    control.setGeometry(original->geometry());
    control.setFont(original->font());
    // Text and alignment travel as properties, so any label- or button-like control adopts them.
    for (const char* name : {"text", "alignment", "wordWrap"}) {
        const QVariant value = original->property(name);
        if (value.isValid()) control.setProperty(name, value);
    }
    control.setFocusPolicy(original->focusPolicy());
    const WindowStyle style = GetWindowStyle(*original);
    SetWindowStyle(control, style);
    // A control that keeps static style bits of its own takes them as well.
    if (control.property("staticStyle").isValid()) control.setProperty("staticStyle", int(style));
    SetControlId(control, id);
    control.setObjectName(original->objectName());
    control.stackUnder(original);
    control.setHidden(original->isHidden());
    delete original;

    if (attach) attach();
    return true;
}

}  // namespace platform
