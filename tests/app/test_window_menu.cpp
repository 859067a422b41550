// The window menu: its standard items, appended items, how it opens and what a choice does.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QWidget>
#include <functional>
#include <vector>

#include "app/dialog_logic.h"
#include "platform/windows/window_menu.h"
#include "platform/windows/window_style.h"

namespace {

using Item = platform::WindowMenu::Item;

// Opens a window's menu by keyboard and mouse and checks its items, its position and what a choice
// hands back. The fixture shows an active window whose style has a minimise box, and builds the
// menu on it with a callback that appends each chosen id to the list. Opening and delivery both go
// through the event loop, so the tests wait for a visible popup or a filled list before they
// judge.
class WindowMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(200, 150);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // Some tests end with the popup still open, so it is closed here while the window still
    // exists.
    void TearDown() override { menu->menu().hide(); }

    // A window whose style has a minimise box, so that its menu starts with Minimise.
    static QWidget& Styled(QWidget& window) {
        // Runs while the menu's constructor arguments are evaluated, so the style is in place
        // before the menu is built.
        platform::SetWindowStyle(window, platform::kWsSysMenu | platform::kWsMinimizeBox);
        return window;
    }

    // Declared ahead of the menu, because members are initialised in declaration order and the
    // menu's initialiser uses the window.
    QWidget window;
    std::vector<unsigned> chosen;
    platform::WindowMenu* menu =
        new platform::WindowMenu(Styled(window), [this](unsigned id) { chosen.push_back(id); });
};

TEST_F(WindowMenuTest, AboutEntryFollowsTheStandardItemsAfterASeparatorOnlyWhenItHasText) {
    const std::vector<Item> standard = {{false, platform::kScMinimize, "最小化(&N)"},
                                        {false, platform::kScClose, "关闭(&C)"}};
    // Empty text appends nothing, not even the separator, so the two standard actions remain.
    app::AppendAboutEntry(*menu, QString());
    EXPECT_EQ(menu->Items(), standard);
    EXPECT_EQ(menu->menu().actions().size(), 2);

    app::AppendAboutEntry(*menu, "关于 Liftview(&A)...");
    std::vector<Item> extended = standard;
    extended.push_back({true, 0, QString()});
    extended.push_back({false, app::kAboutCommand, "关于 Liftview(&A)..."});
    EXPECT_EQ(menu->Items(), extended);
    const auto actions = menu->menu().actions();
    // Two standard items, the separator and the entry make four.
    ASSERT_EQ(actions.size(), 4);
    EXPECT_TRUE(actions[2]->isSeparator());
    EXPECT_EQ(actions[3]->text(), "关于 Liftview(&A)...");
}

TEST(WindowMenu, OffersMinimiseOnlyWhereTheWindowHasAMinimiseBox) {
    for (const bool minimiseBox : {false, true}) {
        QWidget window;
        platform::SetWindowStyle(
            window, platform::kWsSysMenu | (minimiseBox ? platform::kWsMinimizeBox : 0));
        // An empty callback is enough, as nothing is chosen here.
        const platform::WindowMenu menu(window, {});
        std::vector<Item> expected = {{false, platform::kScClose, "关闭(&C)"}};
        if (minimiseBox)
            expected.insert(expected.begin(), {false, platform::kScMinimize, "最小化(&N)"});
        EXPECT_EQ(menu.Items(), expected) << minimiseBox;
    }
}

TEST_F(WindowMenuTest, ChoosingAnItemHandsItsIdToTheOwnerAfterTheMenuCloses) {
    menu->AppendItem(0x0010, "about");
    const auto actions = menu->menu().actions();
    // Index 2 is the appended item, after Minimise at 0 and Close at 1. It is triggered first, so
    // the ids must arrive in that order and not in menu order.
    actions[2]->trigger();
    actions[0]->trigger();
    EXPECT_TRUE(chosen.empty());  // delivered from the event loop, not inside the menu
    ASSERT_TRUE(QTest::qWaitFor([&] { return chosen.size() == 2; }));
    EXPECT_EQ(chosen, (std::vector<unsigned>{0x0010, platform::kScMinimize}));
}

TEST_F(WindowMenuTest, TheKeyboardOpensTheMenuUnderTheFocusOrAtTheClientOrigin) {
    struct Way {
        const char* what;
        std::function<void()> open;
    };
    const Way ways[] = {
        {"Alt+Space", [&] { QTest::keyClick(&window, Qt::Key_Space, Qt::AltModifier); }},
        {"Shift+F10", [&] { QTest::keyClick(&window, Qt::Key_F10, Qt::ShiftModifier); }},
        {"Menu key",
         [&] {
             // What the Menu key becomes: a keyboard context-menu event to the focus,
             // passed on to the window when the focused control has no menu of its own.
             QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
             // The event carries the point (2, 2), which differs from both expected positions, so
             // the menu cannot pass by simply opening where the event says.
             QContextMenuEvent keyboard(QContextMenuEvent::Keyboard, QPoint(2, 2),
                                        target->mapToGlobal(QPoint(2, 2)));
             QApplication::sendEvent(target, &keyboard);
         }},
    };
    auto* control = new QWidget(&window);
    control->setGeometry(30, 50, 80, 20);
    control->setFocusPolicy(Qt::StrongFocus);
    control->show();
    for (const bool focused : {false, true}) {
        if (focused)
            control->setFocus();
        else
            control->clearFocus();
        // The focused control sits at (30, 50) and is 20 high, so its lower left corner is (30,
        // 70) in the window. Without focus the menu opens at the client's (0, 0).
        const QPoint expected = focused ? control->mapToGlobal(QPoint(0, control->height()))
                                        : window.mapToGlobal(QPoint(0, 0));
        for (const Way& way : ways) {
            way.open();
            ASSERT_TRUE(QTest::qWaitFor([&] { return menu->menu().isVisible(); }))
                << way.what << focused;
            EXPECT_EQ(menu->menu().pos(), expected) << way.what << focused;
            // The popup must be gone before the next way is tried, or its visibility check would
            // pass on the old one. The window is then made active again to take the next key
            // press.
            menu->menu().hide();
            window.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        }
    }
}

TEST_F(WindowMenuTest, RightClickOpensTheMenuAtThePointer) {
    const QPoint at(60, 40);
    QContextMenuEvent mouse(QContextMenuEvent::Mouse, at, window.mapToGlobal(at));
    QApplication::sendEvent(&window, &mouse);
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->menu().isVisible(); }));
    EXPECT_EQ(menu->menu().pos(), window.mapToGlobal(at));
}

TEST_F(WindowMenuTest, RightClickOnAChildThatIgnoresItReachesTheWindow) {
    auto* child = new QWidget(&window);
    child->setGeometry(10, 10, 50, 50);
    child->show();
    const QPoint at(20, 20);
    // The point is in the child's coordinates: (20, 20) there is (30, 30) in the window. A plain
    // QWidget ignores the event, so Qt passes it on to the parent.
    QContextMenuEvent mouse(QContextMenuEvent::Mouse, at, child->mapToGlobal(at));
    QApplication::sendEvent(child, &mouse);
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->menu().isVisible(); }));
}

}  // namespace
