#include "platform/windows/message_box.h"

#include <QApplication>
#include <QMessageBox>

namespace platform {

void ShowWarningBox(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox::warning(parent, title, text);
}

void WarningBeep() { QApplication::beep(); }

}  // namespace platform
