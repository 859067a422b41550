// Numbers by which the program addresses its resources and controls.
#pragma once

namespace res {

inline constexpr int kAboutDialog = 100;       // the About box
inline constexpr int kAboutMenuText = 101;     // text of the window menu's About entry
inline constexpr int kMainDialog = 102;        // the main dialog
inline constexpr int kMainIcon = 128;          // the program's icon

inline constexpr int kGaugePlaceholder = 1000; // hidden static the gauge is created over
inline constexpr int kWebLink = 1001;
inline constexpr int kMailLink = 1002;
inline constexpr int kAlarmBanner = 1003;       // only where alarms can rise
inline constexpr int kAcknowledgeButton = 1004;
inline constexpr int kSilenceButton = 1005;

}  // namespace res
