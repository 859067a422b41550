// Style bits of template windows and controls, with the values the dialog resources were
// written with. A control keeps its bits on its widget, so that whatever takes a control over
// reads them where the template left them.
#pragma once

#include <cstdint>

class QWidget;

namespace platform {

using WindowStyle = std::uint32_t;

// Window styles.
inline constexpr WindowStyle kWsPopup = 0x80000000;
inline constexpr WindowStyle kWsChild = 0x40000000;
inline constexpr WindowStyle kWsVisible = 0x10000000;
inline constexpr WindowStyle kWsCaption = 0x00C00000;
inline constexpr WindowStyle kWsSysMenu = 0x00080000;
inline constexpr WindowStyle kWsGroup = 0x00020000;
inline constexpr WindowStyle kWsTabStop = 0x00010000;
inline constexpr WindowStyle kWsExAppWindow = 0x00040000;
// On a top-level window the bits a control reads as group and tab stop ask for a minimise and
// a maximise box in its title bar.
inline constexpr WindowStyle kWsMinimizeBox = 0x00020000;
inline constexpr WindowStyle kWsMaximizeBox = 0x00010000;

// Dialog styles.
inline constexpr WindowStyle kDsSetFont = 0x00000040;
inline constexpr WindowStyle kDsModalFrame = 0x00000080;
inline constexpr WindowStyle kDsFixedSys = 0x00000008;

// Static control styles.
inline constexpr WindowStyle kSsLeft = 0x00000000;
inline constexpr WindowStyle kSsCenter = 0x00000001;
inline constexpr WindowStyle kSsRight = 0x00000002;
inline constexpr WindowStyle kSsIcon = 0x00000003;
inline constexpr WindowStyle kSsTypeMask = 0x0000001F;
inline constexpr WindowStyle kSsNoPrefix = 0x00000080;
inline constexpr WindowStyle kSsNotify = 0x00000100;
inline constexpr WindowStyle kSsCenterImage = 0x00000200;

// Button styles.
inline constexpr WindowStyle kBsPushButton = 0x00000000;
inline constexpr WindowStyle kBsDefPushButton = 0x00000001;
inline constexpr WindowStyle kBsTypeMask = 0x0000000F;

// Ids of the standard dialog commands.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

// The style bits kept on a widget; 0 when none were set.
WindowStyle GetWindowStyle(const QWidget& widget);
void SetWindowStyle(QWidget& widget, WindowStyle style);

// The control id kept on a widget; 0 when it has none (the template's -1 is kept as -1).
int GetControlId(const QWidget& widget);
void SetControlId(QWidget& widget, int id);

}  // namespace platform
