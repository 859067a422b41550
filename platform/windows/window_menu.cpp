#include "platform/windows/window_menu.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QShortcut>
#include <QWidget>

#include "platform/windows/window_style.h"

namespace platform {

WindowMenu::WindowMenu(QWidget& window, CommandHandler onCommand)
    : QObject(&window), window_(window), menu_(new QMenu(&window)),
      onCommand_(std::move(onCommand)) {
    menu_->setObjectName(QStringLiteral("windowMenu"));
    // The menu offers no more than the title bar: minimise only with a minimise box.
    if (GetWindowStyle(window) & kWsMinimizeBox)
        AppendItem(kScMinimize, QStringLiteral("最小化(&N)"));
    AppendItem(kScClose, QStringLiteral("关闭(&C)"));

    // Alt+Space where the window manager leaves it to the window; Shift+F10 as the
    // keyboard's context menu. The Menu key arrives as a keyboard context-menu event.
    for (const QKeySequence& keys : {QKeySequence(Qt::ALT | Qt::Key_Space),
                                    QKeySequence(Qt::SHIFT | Qt::Key_F10)}) {
        auto* shortcut = new QShortcut(keys, &window);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] { Popup(KeyboardPopupPos()); });
    }
    window.installEventFilter(this);
}

QPoint WindowMenu::KeyboardPopupPos() const {
    // Under the focused control, so that the menu does not hide it; else at the client
    // area's top-left corner.
    const QWidget* focus = window_.focusWidget();
    if (focus && focus != &window_ && focus->isVisible() && window_.isAncestorOf(focus))
        return focus->mapToGlobal(QPoint(0, focus->height()));
    return window_.mapToGlobal(QPoint(0, 0));
}

WindowMenu::~WindowMenu() = default;

void WindowMenu::AppendSeparator() {
    menu_->addSeparator();
    items_.push_back(Item{true, 0, QString()});
}

void WindowMenu::AppendItem(unsigned id, const QString& text) {
    QAction* action = menu_->addAction(text);
    action->setData(id);
    // Queued, so that the menu has closed before a command that opens a modal window runs.
    connect(action, &QAction::triggered, this,
            [this, id] {
                if (onCommand_) onCommand_(id);
            },
            Qt::QueuedConnection);
    items_.push_back(Item{false, id, text});
}

std::vector<WindowMenu::Item> WindowMenu::Items() const { return items_; }

void WindowMenu::Popup(const QPoint& globalPos) { menu_->popup(globalPos); }

bool WindowMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::ContextMenu) {
        auto* context = static_cast<QContextMenuEvent*>(event);
        Popup(context->reason() == QContextMenuEvent::Mouse ? context->globalPos()
                                                            : KeyboardPopupPos());
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace platform
