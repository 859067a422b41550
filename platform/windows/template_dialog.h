// A dialog built from a template table: its caption, its fixed client size and its controls
// (statics, icon statics, push buttons) placed by converting dialog units with the dialog
// font. It ends as the dialog manager ends one: Escape and the close box as cancel, Enter as
// OK (through the default push button when there is one), a button with id OK or cancel
// ending with that id. The point where the window would be destroyed is done(): OnDestroy
// runs there once, then the derived dialog's children are torn down.
#pragma once

#include <QDialog>
#include <QIcon>
#include <functional>
#include <map>

#include "platform/windows/dialog_template.h"
#include "platform/windows/numbered_timers.h"

namespace platform {

class TemplateDialog : public QDialog {
    Q_OBJECT
public:
    // Gives the icon of an icon resource id, for icon statics.
    using IconLoader = std::function<QIcon(int iconId)>;

    TemplateDialog(const DialogTemplate& dialogTemplate, IconLoader iconLoader,
                   QWidget* parent = nullptr);
    ~TemplateDialog() override;

    // Runs the dialog until it ends and returns how it ended (kIdOk, kIdCancel or a button's
    // id). A template with the application-window extended style makes the program's own
    // window: shown as a normal top-level window, modal to nothing and owned by nothing, so
    // task bars list it. Any other runs modally; without a parent, the active window (else
    // the shown application window) becomes its owner, so that it opens centred over it,
    // transient for it, and that window waits for it.
    int DoModal();
    // Whether the template asks for an application window (WS_EX_APPWINDOW).
    bool IsAppWindow() const;

    // The control with that template id, or nullptr. Controls with id -1 are not found.
    QWidget* GetDlgItem(int id) const;
    // Ends the dialog with a result, as the dialog manager's EndDialog does.
    void EndDialog(int result);

    const DialogTemplate& dialogTemplate() const { return template_; }
    DialogBaseUnits baseUnits() const { return baseUnits_; }

    // Numbered timers of this window: their ticks arrive in OnTimer.
    bool SetTimer(unsigned id, int periodMs) { return timers_.SetTimer(id, periodMs); }
    bool KillTimer(unsigned id) { return timers_.KillTimer(id); }
    bool IsTimerRunning(unsigned id) const { return timers_.IsRunning(id); }

    // Default handling of a window-menu command: Minimise minimises, Close closes; others
    // do nothing.
    void DefaultSysCommand(unsigned command);

    void done(int result) override;
    void accept() override { done(kIdOk); }
    void reject() override { done(kIdCancel); }
    // The first time the dialog becomes visible, OnInitDialog runs before it shows.
    void setVisible(bool visible) override;

protected:
    // Runs after the controls exist and before the dialog shows. The base runs the data
    // exchange, where control objects take over their template controls.
    virtual bool OnInitDialog();
    virtual void DoDataExchange() {}
    // Runs once when the dialog ends, before its children are torn down.
    virtual void OnDestroy() {}
    // Tears down what lives in the children; runs right after OnDestroy.
    virtual void DestroyChildren() {}
    virtual void OnTimer(unsigned id) { (void)id; }
    // A push button with an id other than OK and cancel was clicked.
    virtual void OnCommand(int id) { (void)id; }

    void keyPressEvent(QKeyEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void CreateControls();

    DialogTemplate template_;
    IconLoader iconLoader_;
    DialogBaseUnits baseUnits_;
    NumberedTimers timers_;
    bool initialised_ = false;
    bool destroyed_ = false;
};

}  // namespace platform
