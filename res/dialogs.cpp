#include "res/dialogs.h"

#include "platform/desktop/maker_identity.h"
#include "res/resource_ids.h"
#include "res/strings.h"

namespace res {
namespace {

using platform::ControlClass;
using platform::ControlTemplate;
using platform::DialogTemplate;

DialogTemplate MakeMainDialog() {
    DialogTemplate t;
    t.id = kMainDialog;
    t.caption = QStringLiteral("钩子");
    t.rect = QRect(0, 0, 167, 223);
    t.style = 0x90C800C8;  // DS_SETFONT, DS_FIXEDSYS, DS_MODALFRAME, WS_POPUP, WS_VISIBLE,
                           // WS_CAPTION, WS_SYSMENU
    t.exStyle = platform::kWsExAppWindow;
    t.fontFace = QStringLiteral("MS Shell Dlg");
    t.pointSize = 9;
    t.controls = {
        {kWebLink, ControlClass::Static, platform::WebHostName(), 0, 0x50020000, {8, 198, 71, 8}},
        {kMailLink, ControlClass::Static, platform::MailAddress(), 0, 0x50020000,
         {8, 210, 73, 8}},
        {kGaugePlaceholder, ControlClass::Static, QString(), 0, 0x40020000, {7, 4, 152, 188}},
    };
    return t;
}

DialogTemplate MakeAlarmDialog() {
    DialogTemplate t = MakeMainDialog();
    t.rect.setHeight(t.rect.height() + 62);
    // Visible, grouped, and no tab stop: push buttons that are pressed, never focused.
    constexpr platform::WindowStyle kTouchButton =
        platform::kWsChild | platform::kWsVisible | platform::kWsGroup | platform::kBsPushButton;
    t.controls.insert(t.controls.end(), {
        {kAlarmBanner, ControlClass::Static, QStringLiteral("无报警"), 0, 0x50020000,
         {7, 222, 152, 28}},
        {kAcknowledgeButton, ControlClass::Button, QStringLiteral("确认 (F2)"), 0, kTouchButton,
         {7, 254, 74, 26}},
        {kSilenceButton, ControlClass::Button, QStringLiteral("消音 (F3)"), 0, kTouchButton,
         {85, 254, 74, 26}},
    });
    return t;
}

DialogTemplate MakeAboutDialog() {
    DialogTemplate t;
    t.id = kAboutDialog;
    t.caption = QStringLiteral("关于 Liftview");
    t.rect = QRect(0, 0, 170, 62);
    t.style = 0x80C800C8;  // DS_SETFONT, DS_FIXEDSYS, DS_MODALFRAME, WS_POPUP, WS_CAPTION,
                           // WS_SYSMENU
    t.exStyle = 0;
    t.fontFace = QStringLiteral("MS Shell Dlg");
    t.pointSize = 9;
    t.controls = {
        {-1, ControlClass::Static, QString(), kMainIcon, 0x50000003, {14, 14, 21, 20}},
        {-1, ControlClass::Static, AboutVersionText(), 0, 0x50020080, {42, 14, 114, 8}},
        {-1, ControlClass::Static, AboutCopyrightText(), 0, 0x50020000, {42, 26, 114, 8}},
        {platform::kIdOk, ControlClass::Button, QStringLiteral("确定"), 0, 0x50030001,
         {113, 41, 50, 14}},
    };
    return t;
}

}  // namespace

const DialogTemplate& MainDialogTemplate() {
    static const DialogTemplate t = MakeMainDialog();
    return t;
}

const DialogTemplate& AlarmDialogTemplate() {
    static const DialogTemplate t = MakeAlarmDialog();
    return t;
}

const DialogTemplate& AboutDialogTemplate() {
    static const DialogTemplate t = MakeAboutDialog();
    return t;
}

}  // namespace res
