// The main dialog (template 102): hosts the hook gauge over the hidden placeholder 1000,
// the web and mail links over the statics 1001 and 1002, and hands the gauge one target of
// its cycle per second once the intro is over. Its window menu carries the About entry.
#pragma once

#include <QIcon>
#include <vector>

#include "gauge/gauge.h"
#include "hyperlink/link_label.h"
#include "platform/windows/template_dialog.h"

namespace platform {
class WindowMenu;
}

class CLiftviewDlg : public platform::TemplateDialog {
    Q_OBJECT
public:
    CLiftviewDlg();
    ~CLiftviewDlg() override;

    // A window-menu command: the About entry (0x0010–0x001F) opens the About box modally;
    // everything else gets the default handling.
    void OnSysCommand(unsigned command, long long lParam);

    platform::WindowMenu* windowMenu() const { return windowMenu_; }
    const CGauge& Gauge() const { return gauge; }
    const CLinkLabel& WebLink() const { return webLink; }
    const CLinkLabel& MailLink() const { return mailLink; }
    const std::vector<double>& TargetValues() const { return targetValues; }

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    void OnDestroy() override;
    void DestroyChildren() override;
    void OnTimer(unsigned id) override;

private:
    QIcon icon;
    CLinkLabel webLink;
    CLinkLabel mailLink;
    CGauge gauge;
    std::vector<double> targetValues;
    platform::WindowMenu* windowMenu_ = nullptr;  // owned by the window
};
