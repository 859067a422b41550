#include "app/about_dlg.h"

#include "res/dialogs.h"
#include "res/icons.h"

// No parent: DoModal makes the running dialog its owner.
CAboutDlg::CAboutDlg() : TemplateDialog(res::AboutDialogTemplate(), &res::LoadAppIcon) {}
