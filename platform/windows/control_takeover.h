// A control object taking over a dialog's template control, as data exchange binds a control
// object to an existing control: the object moves into the dialog in the template control's
// place and adopts its geometry, text, font, style bits, id and visibility; the template's
// widget goes away; then the object's own attach steps run, once.
#pragma once

#include <functional>

class QWidget;

namespace platform {

class TemplateDialog;

// False (and nothing changes) when the dialog has no control with that id.
bool TakeOverControl(TemplateDialog& dialog, int id, QWidget& control,
                     const std::function<void()>& attach = {});

}  // namespace platform
