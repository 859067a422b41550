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

    auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), &window);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this,
            [this] { Popup(window_.mapToGlobal(QPoint(0, 0))); });
    window.installEventFilter(this);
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
        if (context->reason() == QContextMenuEvent::Mouse) {
            Popup(context->globalPos());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace platform
