// The dialog templates of the program, as tables in dialog units.
#pragma once

#include "platform/windows/dialog_template.h"

namespace res {

// Template 102: the main dialog "钩子" with the gauge placeholder and the two link statics.
const platform::DialogTemplate& MainDialogTemplate();
// The main dialog where alarms can rise: template 102 made taller for the alarm banner
// static and, under it, the acknowledge and silence buttons, large enough for a finger;
// the buttons take no focus, so Enter, Escape and Tab keep their meaning.
const platform::DialogTemplate& AlarmDialogTemplate();
// Template 100: the About box.
const platform::DialogTemplate& AboutDialogTemplate();

}  // namespace res
