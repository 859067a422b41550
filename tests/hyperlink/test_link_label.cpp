// The link label: attaching, targets and tips, fitting, hovering.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QTest>

#include "platform/drawing/font.h"
#include "tests/hyperlink/label_fixture.h"

using namespace hyperlink;

TEST(LinkLabelAttach, TakesTargetFromTextOrTextFromTarget) {
    QWidget parent;
    CLinkLabel fromText(&parent);
    fromText.setText(QStringLiteral("www.liftview.example"));
    fromText.AttachToWindow();
    EXPECT_EQ(fromText.LinkTarget(), QStringLiteral("www.liftview.example"));
    EXPECT_EQ(fromText.toolTip(), QStringLiteral("www.liftview.example"));

    // Set before attach, with an empty text: the text becomes the target and the tip,
    // given before the label existed as a link, is dropped.
    CLinkLabel fromTarget(&parent);
    fromTarget.SetLink(QStringLiteral("mailto:a@b.example"), QStringLiteral("dropped tip"));
    fromTarget.AttachToWindow();
    EXPECT_EQ(fromTarget.text(), QStringLiteral("mailto:a@b.example"));
    EXPECT_EQ(fromTarget.toolTip(), QStringLiteral("mailto:a@b.example"));

    // Both given: the text stays as it is.
    CLinkLabel both(&parent);
    both.setText(QStringLiteral("shown"));
    both.SetLink(QStringLiteral("http://target.example"), QString());
    both.AttachToWindow();
    EXPECT_EQ(both.text(), QStringLiteral("shown"));
    EXPECT_EQ(both.LinkTarget(), QStringLiteral("http://target.example"));
}

TEST(LinkLabelAttach, FontsCursorStyleAndTracking) {
    QWidget parent;
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(15);
    CLinkLabel label(&parent);
    label.setFont(font);
    label.setText(QStringLiteral("x"));
    label.SetStaticStyle(SS_CENTER);
    EXPECT_FALSE(label.HasLinkCursor());
    label.AttachToWindow();

    EXPECT_EQ(label.StaticStyle(), SS_CENTER | SS_NOTIFY);
    EXPECT_EQ(label.PlainFont(), label.font());
    EXPECT_FALSE(label.PlainFont().underline());
    EXPECT_TRUE(label.UnderlinedFont().underline());
    QFont plainAgain = label.UnderlinedFont();
    plainAgain.setUnderline(false);
    EXPECT_EQ(plainAgain, label.PlainFont());
    EXPECT_TRUE(label.HasLinkCursor());
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(label.hasMouseTracking());
    EXPECT_EQ(label.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

TEST(LinkLabelFit, HugsTheTextAndRefitsOnSetLink) {
    QWidget parent;
    CLinkLabel label(&parent);
    label.setGeometry(10, 10, 300, 40);
    label.setText(QStringLiteral("short"));
    label.SetStaticStyle(SS_CENTER | SS_CENTERIMAGE);
    label.AttachToWindow();

    // The text's advance wide and the font's character cell tall (the dialog units' cell,
    // not Qt's typographic height).
    const QSize text(QFontMetrics(label.UnderlinedFont()).horizontalAdvance(label.text()),
                     platform::CellHeightOf(label.UnderlinedFont()));
    // Centred on the old rectangle, within the unit an odd difference leaves.
    EXPECT_LE(std::abs(label.width() - text.width()), 1);
    EXPECT_LE(std::abs(label.height() - text.height()), 1);
    EXPECT_LE(std::abs(label.geometry().center().x() - QRect(10, 10, 300, 40).center().x()), 1);

    // SetLink after attach fits again (to the text shown, not the target) and sets the tip.
    label.setText(QStringLiteral("a rather longer text than before"));
    label.SetLink(QStringLiteral("http://x.example"), QStringLiteral("the tip"));
    const QSize longer = QFontMetrics(label.UnderlinedFont()).size(Qt::TextSingleLine, label.text());
    EXPECT_LE(std::abs(label.width() - longer.width()), 1);
    EXPECT_EQ(label.toolTip(), QStringLiteral("the tip"));
}

TEST_F(ShownLinkLabel, HoverEntryUnderlinesAndStartsPolling) {
    EXPECT_TRUE(LabelShows(kNormalLinkColor));
    PutCursor(QPoint(5, 5));
    QTest::mouseMove(label, QPoint(5, 5));
    EXPECT_TRUE(label->IsHovering());
    EXPECT_TRUE(label->font().underline());
    EXPECT_TRUE(label->IsHoverTimerActive());
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0; }));
    EXPECT_TRUE(LabelShows(kHoverLinkColor));
    EXPECT_FALSE(LabelShows(kNormalLinkColor));

    // A second move changes nothing and repaints nothing.
    Settle();
    const int timerId = label->HoverTimerId();
    QTest::mouseMove(label, QPoint(8, 6));
    QTest::qWait(30);
    EXPECT_EQ(counter.paints, 0);
    EXPECT_TRUE(label->IsHovering());
    EXPECT_EQ(label->HoverTimerId(), timerId);

    // A tick with the pointer inside: the same.
    Tick();
    QTest::qWait(30);
    EXPECT_TRUE(label->IsHovering());
    EXPECT_TRUE(label->IsHoverTimerActive());
    EXPECT_TRUE(label->font().underline());
    EXPECT_EQ(counter.paints, 0);

    // A tick with the pointer just outside the right edge ends hovering.
    PutCursor(QPoint(label->width(), 5));
    Tick();
    EXPECT_FALSE(label->IsHovering());
    EXPECT_FALSE(label->IsHoverTimerActive());
    EXPECT_FALSE(label->font().underline());
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0; }));
    EXPECT_TRUE(LabelShows(kNormalLinkColor));
}

TEST_F(ShownLinkLabel, ClickClearsOnlyTheHoverFlag) {
    LaunchSandbox::SetOpenerMode(QStringLiteral("0"));
    PutCursor(QPoint(5, 5));
    QTest::mouseMove(label, QPoint(5, 5));
    ASSERT_TRUE(label->IsHovering());

    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(label->IsHovering());
    EXPECT_TRUE(label->IsHoverTimerActive());
    EXPECT_TRUE(label->font().underline());
    ASSERT_TRUE(WaitForOutcome());
    EXPECT_TRUE(label->IsVisited());
    EXPECT_EQ(LaunchSandbox::OpenerArgs(), QStringList{QStringLiteral("Liftview web site")});

    // Still over the label: the next move brings hovering back.
    QTest::mouseMove(label, QPoint(6, 5));
    EXPECT_TRUE(label->IsHovering());
    EXPECT_TRUE(LabelShows(kHoverLinkColor));

    // The pointer gone, the still-running timer ends it.
    PutCursor(QPoint(-1, 5));
    Tick();
    EXPECT_FALSE(label->IsHovering());
    EXPECT_FALSE(label->IsHoverTimerActive());
    EXPECT_FALSE(label->font().underline());
    EXPECT_TRUE(LabelShows(kVisitedLinkColor));
}

TEST_F(ShownLinkLabel, ALeaveEventEndsHoverWhereverThePointerSeemsToBe) {
    // Where the platform cannot report the pointer outside the program's windows (Wayland),
    // the polled position stays inside the label; the leave event still ends hovering, also
    // when a click had already cleared the flag and left the timer running.
    LaunchSandbox::SetOpenerMode(QStringLiteral("0"));
    for (const bool clickedFirst : {false, true}) {
        // A new point each time: a move to where the pointer already is never arrives.
        const QPoint inside(clickedFirst ? 9 : 5, 5);
        PutCursor(inside);
        QTest::mouseMove(label, inside);
        ASSERT_TRUE(label->IsHovering()) << clickedFirst;
        if (clickedFirst) {
            QTest::mouseClick(label, Qt::LeftButton, {}, inside);
            ASSERT_TRUE(WaitForOutcome());
            ASSERT_TRUE(label->IsHoverTimerActive());
        }
        Settle();
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(label, &leave);
        EXPECT_FALSE(label->IsHovering()) << clickedFirst;
        EXPECT_FALSE(label->IsHoverTimerActive()) << clickedFirst;
        EXPECT_FALSE(label->font().underline()) << clickedFirst;
        EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0; }));
        EXPECT_FALSE(LabelShows(kHoverLinkColor)) << clickedFirst;
    }
}

TEST_F(ShownLinkLabel, TheKeyboardFocusesDrawsTheFocusAndOpensOnEnterOrSpace) {
    EXPECT_TRUE(label->focusPolicy() & Qt::TabFocus);
    QWidget* before = new QWidget(window.get());
    before->setFocusPolicy(Qt::StrongFocus);
    before->setGeometry(0, 0, 10, 10);
    before->show();
    QWidget::setTabOrder(before, label);
    window->activateWindow();
    before->setFocus();
    const QImage unfocused = label->grab().toImage();
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(label->hasFocus());
    // The style's focus frame: the label looks different while it has the focus.
    EXPECT_NE(label->grab().toImage(), unfocused);

    LaunchSandbox::SetOpenerMode(QStringLiteral("0"));
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        LaunchSandbox::ClearRecords();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(label, &press);
        // Taken by the label, so Enter never reaches the dialog's default action.
        EXPECT_TRUE(press.isAccepted()) << key;
        ASSERT_TRUE(WaitForOutcome());
        EXPECT_EQ(LaunchSandbox::OpenerArgs(2000), QStringList{QStringLiteral("Liftview web site")})
            << key;
        EXPECT_EQ(LaunchSandbox::OpenerStarts(), 1) << key;
    }
    // A held key's repeats open nothing more; other keys pass on.
    LaunchSandbox::ClearRecords();
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(label, &repeat);
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(label, &other);
    EXPECT_FALSE(other.isAccepted());
    QTest::qWait(300);
    EXPECT_EQ(LaunchSandbox::OpenerStarts(), 0);
}

TEST_F(ShownLinkLabel, AssistiveTechnologyMeetsALinkThatItCanPress) {
    label->SetLink(QStringLiteral("http://example.test/"), QStringLiteral("the tip"));
    QAccessibleInterface* link = QAccessible::queryAccessibleInterface(label);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->role(), QAccessible::Link);
    EXPECT_EQ(link->text(QAccessible::Name), QStringLiteral("Liftview web site"));
    EXPECT_EQ(link->text(QAccessible::Description), QStringLiteral("the tip"));
    QAccessibleActionInterface* actions = link->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_FALSE(actions->actionNames().isEmpty());
    EXPECT_EQ(actions->actionNames().first(), QAccessibleActionInterface::pressAction());

    LaunchSandbox::SetOpenerMode(QStringLiteral("0"));
    actions->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(WaitForOutcome());
    EXPECT_EQ(LaunchSandbox::OpenerArgs(2000), QStringList{QStringLiteral("http://example.test/")});
    EXPECT_TRUE(label->IsVisited());
}

TEST(LinkLabelClick, NothingHappensBeforeAttach) {
    LaunchSandbox::UseFakeOpener();
    LaunchSandbox::ClearRecords();
    QWidget window;
    RecordingLinkServices services;
    CLinkLabel label(&window);
    label.SetServices(&services);
    label.setGeometry(0, 0, 100, 20);
    label.SetLink(QStringLiteral("http://x.example"), QString());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_FALSE(label.IsVisited());
    EXPECT_FALSE(LaunchSandbox::OpenerArgs());
    EXPECT_TRUE(services.calls.isEmpty());
}
