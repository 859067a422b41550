// The dialog templates of the program, as tables in dialog units.
#pragma once

#include "platform/windows/dialog_template.h"

namespace res {

// Template 102: the main dialog "钩子" with the gauge placeholder and the two link statics.
const platform::DialogTemplate& MainDialogTemplate();
// Template 100: the About box.
const platform::DialogTemplate& AboutDialogTemplate();

}  // namespace res
