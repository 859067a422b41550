// The one message the program shows: a warning box, and the beep that goes before it.
#pragma once

#include <QString>

class QWidget;

namespace platform {

// A modal warning box with one button, "确定"; returns when the user closes it.
void ShowWarningBox(QWidget* parent, const QString& title, const QString& text);

// The desktop's warning sound.
void WarningBeep();

}  // namespace platform
