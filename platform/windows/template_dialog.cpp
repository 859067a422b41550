#include "platform/windows/template_dialog.h"

#include <QApplication>
#include <algorithm>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimerEvent>

#include "platform/windows/fixed_size_window.h"
#include "platform/windows/window_menu.h"

namespace platform {
namespace {

// Icon statics size themselves to the system's icon size.
constexpr int kIconSize = 32;

Qt::Alignment StaticAlignment(WindowStyle style) {
    Qt::Alignment horizontal = Qt::AlignLeft;
    if ((style & kSsTypeMask) == kSsCenter) horizontal = Qt::AlignHCenter;
    if ((style & kSsTypeMask) == kSsRight) horizontal = Qt::AlignRight;
    return horizontal | ((style & kSsCenterImage) ? Qt::AlignVCenter : Qt::AlignTop);
}

// The title bar offers what the template asks for and nothing more: a close box with the
// system menu, minimise and maximise boxes only where their bits are set. An application
// window is a window of its own that task bars and Alt+Tab list; any other template makes
// a dialog of its owner.
Qt::WindowFlags DialogFlags(WindowStyle style, WindowStyle exStyle) {
    Qt::WindowFlags flags = (exStyle & kWsExAppWindow) ? Qt::Window : Qt::Dialog;
    flags |= Qt::CustomizeWindowHint;
    if ((style & kWsCaption) == kWsCaption) flags |= Qt::WindowTitleHint;
    if (style & kWsSysMenu) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (style & kWsMinimizeBox) flags |= Qt::WindowMinimizeButtonHint;
        if (style & kWsMaximizeBox) flags |= Qt::WindowMaximizeButtonHint;
    }
    return flags;
}

}  // namespace

TemplateDialog::TemplateDialog(const DialogTemplate& dialogTemplate, IconLoader iconLoader,
                               QWidget* parent)
    : QDialog(parent, DialogFlags(dialogTemplate.style, dialogTemplate.exStyle)),
      template_(dialogTemplate),
      iconLoader_(std::move(iconLoader)),
      timers_(*this) {
    setWindowTitle(template_.caption);
    const QFont font = DialogFont(template_);
    setFont(font);
    baseUnits_ = BaseUnitsOf(font);
    SetWindowStyle(*this, template_.style);
    new FixedSizeWindow(*this, MapDialogRect(template_.rect, baseUnits_).size());
    CreateControls();
}

TemplateDialog::~TemplateDialog() = default;

void TemplateDialog::CreateControls() {
    for (const ControlTemplate& control : template_.controls) {
        QWidget* widget = nullptr;
        QRect geometry = MapDialogRect(control.rect, baseUnits_);
        if (control.controlClass == ControlClass::Static) {
            auto* label = new QLabel(this);
            if ((control.style & kSsTypeMask) == kSsIcon) {
                const QIcon icon = iconLoader_ ? iconLoader_(control.iconId) : QIcon();
                label->setPixmap(icon.pixmap(kIconSize, kIconSize));
                // A picture tells a reader nothing by itself: the program's icon is named
                // after the program.
                label->setAccessibleName(QGuiApplication::applicationDisplayName());
                geometry.setSize(QSize(kIconSize, kIconSize));
            } else {
                label->setTextFormat(Qt::PlainText);
                label->setText(StaticDisplayText(control.text, control.style));
                label->setAlignment(StaticAlignment(control.style));
                label->setWordWrap(true);
            }
            label->setFocusPolicy(Qt::NoFocus);
            widget = label;
        } else {
            auto* button = new QPushButton(control.text, this);
            button->setDefault((control.style & kBsTypeMask) == kBsDefPushButton);
            button->setFocusPolicy((control.style & kWsTabStop) ? Qt::StrongFocus : Qt::NoFocus);
            const int id = control.id;
            connect(button, &QPushButton::clicked, this, [this, id] {
                if (id == kIdOk || id == kIdCancel)
                    EndDialog(id);
                else
                    OnCommand(id);
            });
            widget = button;
        }
        widget->setGeometry(geometry);
        widget->setHidden(!(control.style & kWsVisible));
        SetWindowStyle(*widget, control.style);
        SetControlId(*widget, control.id);
        if (control.id != -1) widget->setObjectName(QStringLiteral("control_%1").arg(control.id));
    }
}

bool TemplateDialog::IsAppWindow() const { return template_.exStyle & kWsExAppWindow; }

int TemplateDialog::DoModal() {
    if (IsAppWindow()) {
        // The program's main window runs until it ends, but modal to nothing: a modal
        // window would be typed and stacked as a dialog of some hidden owner.
        QEventLoop loop;
        connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
        show();
        if (isVisible()) loop.exec(QEventLoop::DialogExec);
        return result();
    }
    if (!parentWidget()) {
        QWidget* owner = QApplication::activeModalWidget();
        if (!owner) owner = QApplication::activeWindow();
        // Without an active window, the program's shown application window owns it.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (owner) break;
            auto* dialog = qobject_cast<TemplateDialog*>(top);
            if (dialog && dialog != this && dialog->IsAppWindow() && dialog->isVisible())
                owner = dialog;
        }
        if (owner && owner != this) setParent(owner, windowFlags());
    }
    return exec();
}

QWidget* TemplateDialog::GetDlgItem(int id) const {
    if (id == -1) return nullptr;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (GetControlId(*child) == id) return child;
    return nullptr;
}

void TemplateDialog::EndDialog(int result) { done(result); }

void TemplateDialog::DefaultSysCommand(unsigned command) {
    switch (command & 0xFFF0) {
        case kScMinimize: showMinimized(); break;
        case kScClose: close(); break;
        default: break;
    }
}

void TemplateDialog::done(int result) {
    QDialog::done(result);
    if (destroyed_) return;
    destroyed_ = true;
    OnDestroy();
    DestroyChildren();
}

void TemplateDialog::setVisible(bool visible) {
    if (visible && !initialised_) {
        initialised_ = true;
        OnInitDialog();
        // The first control with a tab stop starts with the focus; a template without one
        // starts with the focus on no control (the dialog keeps it), so that Enter is the
        // dialog's own until Tab moves the focus to a control.
        const bool hasTabStop = std::any_of(
            template_.controls.begin(), template_.controls.end(),
            [](const ControlTemplate& control) { return control.style & kWsTabStop; });
        if (!hasTabStop && !focusWidget()) setFocus(Qt::OtherFocusReason);
    }
    QDialog::setVisible(visible);
}

bool TemplateDialog::OnInitDialog() {
    DoDataExchange();
    return true;
}

void TemplateDialog::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool plain = event->modifiers() == Qt::NoModifier ||
                       (event->modifiers() == Qt::KeypadModifier && event->key() == Qt::Key_Enter);
    if (enter && plain) {
        bool hasDefault = false;
        for (QPushButton* button : findChildren<QPushButton*>())
            hasDefault = hasDefault || (button->isDefault() && button->isVisible());
        if (!hasDefault) {
            EndDialog(kIdOk);
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

void TemplateDialog::timerEvent(QTimerEvent* event) {
    if (const auto id = timers_.IdOf(*event)) {
        OnTimer(*id);
        return;
    }
    QDialog::timerEvent(event);
}

}  // namespace platform
