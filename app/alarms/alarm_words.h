// The banner's words, in the program's language (Simplified Chinese), as the operator reads
// them and a screen reader speaks them.
#pragma once

#include <QString>

#include "app/alarms/alarm_set.h"

namespace app {

// The keys that acknowledge and silence every alarm (none of Enter, Escape, Tab, Space,
// the Menu key or Shift+F10, which the dialog keeps).
inline constexpr const char* kAcknowledgeKeyName = "F2";
inline constexpr const char* kSilenceKeyName = "F3";

// "警告报警" (warning), "传感器报警" (sensor: the reading lost or stale), "超限报警" (limit).
QString AlarmName(AlarmKind kind);
// "未确认" (unacknowledged), "已确认" (acknowledged), "已恢复，未确认" (cleared, not yet
// acknowledged); empty for a gone alarm.
QString AlarmStateWords(AlarmState state);

// What the banner's first line says: the alarm it names (ShownAlarm) and its state
// ("超限报警，未确认"), or "无报警" (no alarm).
QString BannerHeadline(const AlarmSet& alarms);
// The second line: the keys while something waits for them ("F2 确认 · F3 消音"), then
// "已消音" (silenced) while a sound is held back, and "无声音设备" (no sound device) when
// the program cannot sound.
QString BannerDetails(const AlarmSet& alarms, bool soundMissing);

}  // namespace app
