// The warning box: the program's own button text, and it returns once closed.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "platform/windows/message_box.h"

// Opens the warning box and lets a timer act as the user: the call blocks until the box is closed,
// so the polling has to start before it and runs inside the box's own event loop. What the box
// showed is copied out first, then Return closes it, and the checks follow.
TEST(WarningBox, ShowsTitleTextAndTheOneButtonQueDing) {
    QString title;
    QString text;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A tick that comes before the box is showing does nothing; the next one, 10 ms later,
        // looks again.
        if (!box || !box->isVisible()) return;
        poll.stop();
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        for (QAbstractButton* button : box->buttons()) buttons.append(button->text());
        QTest::keyClick(box, Qt::Key_Return);
    });
    poll.start(10);
    platform::ShowWarningBox(nullptr, QStringLiteral("Liftview"), QStringLiteral("a\n\nb"));
    EXPECT_EQ(title, QStringLiteral("Liftview"));
    EXPECT_EQ(text, QStringLiteral("a\n\nb"));
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(buttons, QStringList{QStringLiteral("确定")});
}
