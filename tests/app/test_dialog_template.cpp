// Dialog-unit conversion and dialogs built from template tables.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "platform/windows/control_takeover.h"
#include "platform/windows/dialog_template.h"
#include "platform/windows/template_dialog.h"
#include "res/dialogs.h"
#include "res/icons.h"

namespace {

using platform::DialogBaseUnits;

// Follows a dialog from its template table to the screen. The first tests check the pure steps:
// dialog units to pixels, the font and the label text. The later ones build TemplateDialog objects
// from the program's own tables and check layout, modal results, title bar, maximising and the
// swap of one control for another. Expected places are computed with the dialog's own base units,
// so they hold for other font metrics too.
TEST(DialogUnits, MapDialogRectScalesByQuarterWidthAndEighthHeightRounded) {
    struct Case {
        QRect du;
        DialogBaseUnits base;
        QRect px;
    };
    // Horizontal values are multiplied by the base width and divided by 4, vertical ones by the
    // base height and divided by 8: 167 * 7 / 4 = 292.25 gives 292, and 223 * 12 / 8 = 334.5 gives
    // 335.
    const Case cases[] = {
        {{0, 0, 167, 223}, {7, 12}, {0, 0, 292, 335}},    // 292.25, 334.5 rounds up
        {{7, 4, 152, 188}, {7, 12}, {12, 6, 266, 282}},   // 12.25, 6, 266, 282
        {{8, 198, 71, 8}, {6, 13}, {12, 322, 107, 13}},   // 321.75, 106.5 round up
        {{2, 1, 1, 3}, {6, 13}, {3, 2, 2, 5}},            // halves round away from zero
        {{-2, -1, 0, 0}, {6, 13}, {-3, -2, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::MapDialogRect(c.du, c.base), c.px)
            << c.du.x() << "," << c.du.y() << " " << c.du.width() << "x" << c.du.height();
}

TEST(DialogUnits, AverageWidthIsHalfTheRoundedWidthOfTwoLetters) {
    // The input is the width of the 52 letters. 337 / 26 is 12 in whole numbers and (12 + 1) / 2
    // gives 6; one pixel more makes 338 / 26 = 13 and (13 + 1) / 2 = 7.
    const std::pair<int, int> cases[] = {{312, 6}, {337, 6}, {338, 7}, {341, 7}, {0, 0}};
    for (const auto& [alphabet, average] : cases)
        EXPECT_EQ(platform::AverageCharWidthFromAlphabet(alphabet), average) << alphabet;
}

TEST(DialogFont, ShellDialogFaceBecomesTahomaAtNinePointsAsTwelvePixels) {
    // The face is matched without regard to case, with or without the trailing 2; other faces pass
    // through unchanged.
    for (const char* face : {"MS Shell Dlg", "ms shell dlg 2"})
        EXPECT_EQ(platform::DialogFontFace(face), "Tahoma") << face;
    EXPECT_EQ(platform::DialogFontFace("Verdana"), "Verdana");

    const QFont font = platform::DialogFont(res::MainDialogTemplate());
    // Nine points at 96 dots per inch: 9 * 96 / 72 = 12 pixels.
    EXPECT_EQ(font.pixelSize(), 12);
    // QFontInfo tells which font is really used, so this fails where Tahoma is not installed and
    // Qt puts another in its place.
    EXPECT_EQ(QFontInfo(font).family(), "Tahoma");
}

TEST(StaticText, AmpersandsMarkMnemonicsUnlessNoPrefix) {
    struct Case {
        const char* text;
        platform::WindowStyle style;
        const char* shown;
    };
    // A single ampersand is dropped and a doubled one shows as one. In "&&&x" the first two make
    // the visible ampersand and the third marks the x. With kSsNoPrefix the text stays as written.
    const Case cases[] = {
        {"&About", 0, "About"},         {"A && B", 0, "A & B"},
        {"trailing&", 0, "trailing"},   {"&&&x", 0, "&x"},
        {"&About", platform::kSsNoPrefix, "&About"},
        {"Liftview，1.0 版", 0, "Liftview，1.0 版"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::StaticDisplayText(c.text, c.style), QString(c.shown)) << c.text;
}

TEST(TemplateDialog, AboutBoxControlsStandWhereTheTemplatePutsThem) {
    platform::TemplateDialog dialog(res::AboutDialogTemplate(), &res::LoadAppIcon);
    const DialogBaseUnits base = platform::BaseUnitsOf(dialog.font());
    EXPECT_EQ(dialog.baseUnits().x, base.x);
    EXPECT_EQ(dialog.size(), platform::MapDialogRect({0, 0, 170, 62}, base).size());
    EXPECT_EQ(dialog.windowTitle(), "关于 Liftview");

    auto* ok = qobject_cast<QPushButton*>(dialog.GetDlgItem(platform::kIdOk));
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(ok->text(), "确定");
    EXPECT_EQ(ok->geometry(), platform::MapDialogRect({113, 41, 50, 14}, base));

    // The three statics have id -1: found by their texts and places.
    const auto labels = dialog.findChildren<QLabel*>();
    // findChildren lists direct children in the order they were added, so the indexes below follow
    // the template's order. A wrong count must stop the test before they are used.
    ASSERT_EQ(labels.size(), 3);
    EXPECT_FALSE(labels[0]->pixmap().isNull());
    // Just the icon's corner is scaled from dialog units; its size stays 32 x 32 pixels whatever
    // the template's 21 x 20 units come to.
    EXPECT_EQ(labels[0]->geometry(),
              QRect(platform::MapDialogRect({14, 14, 21, 20}, base).topLeft(), QSize(32, 32)));
    EXPECT_EQ(labels[1]->text(), "Liftview，1.0 版");
    EXPECT_EQ(labels[1]->geometry(), platform::MapDialogRect({42, 14, 114, 8}, base));
    EXPECT_FALSE(labels[2]->text().isEmpty());
    EXPECT_EQ(labels[2]->geometry(), platform::MapDialogRect({42, 26, 114, 8}, base));
    // Several controls share the id -1, so a lookup by it must find none of them.
    EXPECT_EQ(dialog.GetDlgItem(-1), nullptr);
}

TEST(TemplateDialog, HiddenControlsStayHiddenWhenTheDialogShows) {
    platform::TemplateDialog dialog(res::MainDialogTemplate(), {});
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_FALSE(dialog.GetDlgItem(1000)->isVisible());
    EXPECT_TRUE(dialog.GetDlgItem(1001)->isVisible());
    EXPECT_TRUE(dialog.GetDlgItem(1002)->isVisible());
    dialog.done(platform::kIdCancel);
}

// How a dialog ends: the key or action, and the result its modal run returns.
TEST(TemplateDialog, EndsAsTheDialogManagerEndsOne) {
    struct Case {
        const char* what;
        const platform::DialogTemplate& dialogTemplate;
        std::function<void(QDialog&)> act;
        int result;
    };
    // Builds an action that presses one key. The key is captured by value because the action runs
    // long after this call has returned.
    const auto key = [](Qt::Key k) { return [k](QDialog& d) { QTest::keyClick(&d, k); }; };
    const Case cases[] = {
        {"main: Enter", res::MainDialogTemplate(), key(Qt::Key_Return), platform::kIdOk},
        {"main: keypad Enter", res::MainDialogTemplate(),
         [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Enter, Qt::KeypadModifier); },
         platform::kIdOk},
        {"main: Escape", res::MainDialogTemplate(), key(Qt::Key_Escape), platform::kIdCancel},
        {"main: close box", res::MainDialogTemplate(), [](QDialog& d) { d.close(); },
         platform::kIdCancel},
        {"about: Enter", res::AboutDialogTemplate(), key(Qt::Key_Return), platform::kIdOk},
        {"about: Escape", res::AboutDialogTemplate(), key(Qt::Key_Escape), platform::kIdCancel},
        {"about: close box", res::AboutDialogTemplate(), [](QDialog& d) { d.close(); },
         platform::kIdCancel},
        {"about: OK button", res::AboutDialogTemplate(),
         [](QDialog& d) {
             // The cast holds because the loop below builds a TemplateDialog for each case.
             auto* dialog = static_cast<platform::TemplateDialog*>(&d);
             QTest::mouseClick(dialog->GetDlgItem(platform::kIdOk), Qt::LeftButton);
         },
         platform::kIdOk},
    };
    for (const Case& c : cases) {
        platform::TemplateDialog dialog(c.dialogTemplate, &res::LoadAppIcon);
        bool acted = false;
        // DoModal blocks, so the action is queued beforehand and runs from the dialog's own event
        // loop. Naming the dialog as context drops the timer if the dialog is gone first.
        QTimer::singleShot(0, &dialog, [&] {
            // Leaving here keeps acted false; the dialog then stays open until the second timer
            // ends it.
            if (!QTest::qWaitForWindowExposed(&dialog)) return;
            acted = true;
            c.act(dialog);
        });
        // The result -1 matches none of the expected ones, so a case that runs out of time fails.
        QTimer::singleShot(5000, &dialog, [&] { dialog.done(-1); });  // never hang the suite
        EXPECT_EQ(dialog.DoModal(), c.result) << c.what;
        // Shows that the result came from the case's action and not from a dialog that ended by
        // itself.
        EXPECT_TRUE(acted) << c.what;
    }
}

// The title bar offers the boxes the template's style asks for, and only those; the
// program's two dialogs ask for a close box alone.
TEST(TemplateDialog, TitleBarOffersOnlyTheBoxesOfTheTemplateStyle) {
    using namespace platform;
    struct Case {
        const char* what;
        WindowStyle style;
        bool close, minimise, maximise;
    };
    const WindowStyle base = kWsPopup | kWsCaption | kDsModalFrame | kDsSetFont;
    // The minimise and maximise boxes depend on the system menu: asked for without it, they do not
    // appear. The last two rows put the program's own styles through the same check.
    const Case cases[] = {
        {"caption only", base, false, false, false},
        {"system menu", base | kWsSysMenu, true, false, false},
        {"minimise box", base | kWsSysMenu | kWsMinimizeBox, true, true, false},
        {"both boxes", base | kWsSysMenu | kWsMinimizeBox | kWsMaximizeBox, true, true, true},
        {"boxes without system menu", base | kWsMinimizeBox | kWsMaximizeBox, false, false, false},
        {"main dialog", res::MainDialogTemplate().style, true, false, false},
        {"About box", res::AboutDialogTemplate().style, true, false, false},
    };
    for (const Case& c : cases) {
        // Works on a copy, so the style is the one thing that differs between the cases.
        DialogTemplate dialogTemplate = res::AboutDialogTemplate();
        dialogTemplate.style = c.style;
        const TemplateDialog dialog(dialogTemplate, {});
        const Qt::WindowFlags flags = dialog.windowFlags();
        EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint), c.close) << c.what;
        EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), c.minimise) << c.what;
        EXPECT_EQ(flags.testFlag(Qt::WindowMaximizeButtonHint), c.maximise) << c.what;
        // The style can be read back whole, including bits that have no matching Qt flag.
        EXPECT_EQ(GetWindowStyle(dialog), c.style) << c.what;
    }
}

// A title bar may maximise a dialog that offers no maximise box (Qt's own decoration on
// Wayland does). The dialog then takes the size it is given, which a Wayland compositor
// insists on, and keeps its controls at their template size, centred; it goes back to its
// fixed size only once the window system reports the normal state again.
TEST(TemplateDialog, MaximisedOrFullScreenItTakesTheGivenSizeWithItsContentCentred) {
    for (const Qt::WindowState state : {Qt::WindowMaximized, Qt::WindowFullScreen}) {
        platform::TemplateDialog dialog(res::MainDialogTemplate(), {});
        // Taken before the dialog is shown, as the measure for the offset and for the return to
        // normal.
        const QSize fixed = dialog.size();
        QWidget* link = dialog.GetDlgItem(1001);
        const QRect linkAtFixedSize = link->geometry();
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // Equal minimum and maximum sizes are what keep the user from resizing the dialog.
        EXPECT_EQ(dialog.minimumSize(), fixed);
        EXPECT_EQ(dialog.maximumSize(), fixed);

        // As a title bar asks: on the window, not the widget. The limits go at once, before
        // the window system can answer with a size.
        dialog.windowHandle()->setWindowStates(state);
        // Zero and QWIDGETSIZE_MAX are Qt's values for a widget without size limits.
        EXPECT_EQ(dialog.minimumSize(), QSize(0, 0)) << state;
        EXPECT_EQ(dialog.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)) << state;
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.size() != fixed; })) << state;
        const QSize given = dialog.size();
        EXPECT_GT(given.width(), fixed.width());
        EXPECT_GT(given.height(), fixed.height());
        // Whole-number division: with an odd number of spare pixels the extra one falls on the
        // right or at the bottom. A spare width of 509, for instance, leaves 254 on the left and
        // 255 on the right.
        const QPoint offset((given.width() - fixed.width()) / 2,
                            (given.height() - fixed.height()) / 2);
        // Moved but not resized: the content does not grow with the dialog.
        EXPECT_EQ(link->geometry(), linkAtFixedSize.translated(offset)) << state;

        dialog.windowHandle()->setWindowStates(Qt::WindowNoState);
        EXPECT_EQ(dialog.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX))
            << "still maximised until the window system says otherwise";
        // The limits and the size are awaited separately, because the window can still have its
        // large size when the limits are back.
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.maximumSize() == fixed; })) << state;
        EXPECT_EQ(dialog.minimumSize(), fixed);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.size() == fixed; })) << state;
        EXPECT_EQ(link->geometry(), linkAtFixedSize) << state;
        dialog.done(platform::kIdCancel);
    }
}

TEST(ControlTakeOver, ControlStandsInTheTemplateControlsPlaceWithItsLook) {
    platform::TemplateDialog dialog(res::MainDialogTemplate(), {});
    QWidget* original = dialog.GetDlgItem(1001);
    // Place, text and font are noted now, since the take-over destroys the original control.
    const QRect where = original->geometry();
    const QString text = static_cast<QLabel*>(original)->text();
    const QFont font = original->font();
    // A QPointer turns null when its object is deleted, which lets the test see the deletion
    // without touching freed memory.
    QPointer<QWidget> watch(original);

    // The take-over makes this stack object a child of the dialog. It must be declared after the
    // dialog, so that it is destroyed first and leaves its parent; the other way round the dialog
    // would try to delete it.
    QLabel control;
    int attachRuns = 0;
    QRect geometryAtAttach;
    ASSERT_TRUE(platform::TakeOverControl(dialog, 1001, control, [&] {
        ++attachRuns;
        // Noted inside the callback to prove the order: the control already stands in its place
        // when the attach step runs.
        geometryAtAttach = control.geometry();
    }));
    EXPECT_EQ(attachRuns, 1);
    EXPECT_EQ(geometryAtAttach, where);
    EXPECT_TRUE(watch.isNull());
    // The id now leads to the new control, so later lookups by id reach it.
    EXPECT_EQ(dialog.GetDlgItem(1001), &control);
    EXPECT_EQ(control.parentWidget(), &dialog);
    EXPECT_EQ(control.text(), text);
    EXPECT_EQ(control.font(), font);
    EXPECT_EQ(platform::GetWindowStyle(control), 0x50020000u);
    EXPECT_FALSE(control.isHidden());

    QLabel other;
    // No control has this id. The call must return false before it runs the callback or gives the
    // control a parent.
    EXPECT_FALSE(platform::TakeOverControl(dialog, 4711, other, [] { FAIL(); }));
    EXPECT_EQ(other.parentWidget(), nullptr);
}

}  // namespace
