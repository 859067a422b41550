// The window menu of a top-level window. On Linux the title-bar menu belongs to the window
// manager, so a window that extends its menu gets one of its own: it opens with a
// right-click in the client area (at the pointer), or from the keyboard with the Menu key,
// Shift+F10 or Alt+Space (where the window manager does not take Alt+Space for its own
// menu), under the focused control or at the client area's top-left corner. It starts with
// Minimise (only when the window's style has a minimise box) and Close; items appended
// later follow them. Choosing an item hands its command id to the owner's handler.
#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <vector>

class QMenu;
class QWidget;

namespace platform {

inline constexpr unsigned kScMinimize = 0xF020;
inline constexpr unsigned kScClose = 0xF060;

class WindowMenu : public QObject {
    Q_OBJECT
public:
    struct Item {
        bool separator = false;
        unsigned id = 0;
        QString text;
        bool operator==(const Item&) const = default;
    };
    using CommandHandler = std::function<void(unsigned id)>;

    // The menu lives as long as `window`; `onCommand` receives the id of each choice.
    WindowMenu(QWidget& window, CommandHandler onCommand);
    ~WindowMenu() override;

    void AppendSeparator();
    void AppendItem(unsigned id, const QString& text);
    std::vector<Item> Items() const;

    // Opens the menu at a point in global coordinates and returns at once.
    void Popup(const QPoint& globalPos);
    // The menu widget, while it is open as well as closed.
    QMenu& menu() const { return *menu_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPoint KeyboardPopupPos() const;

    QWidget& window_;
    QMenu* menu_;
    CommandHandler onCommand_;
    std::vector<Item> items_;
};

}  // namespace platform
