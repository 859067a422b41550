// The About box (template 100): the icon, the version line, the copyright line and OK.
// It closes with its button, Enter, Escape or its close box.
#pragma once

#include "platform/windows/template_dialog.h"

class CAboutDlg : public platform::TemplateDialog {
    Q_OBJECT
public:
    CAboutDlg();
};
