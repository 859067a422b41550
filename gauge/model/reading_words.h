// The reading's state and zone in words, as the gauge prints them and as assistive
// technology reads them. The texts are the program's own (Simplified Chinese).
#pragma once

#include <QString>

#include "gauge/model/reading.h"

// "等待数据" (waiting for data), "实时" (live), "过时 N 秒" (stale for N seconds: the age of
// the last value; "过时 时间未知" when its age is unknown, kUnknownStaleAge), "信号丢失" (the
// source is lost; with its reason after a colon when one is given: "信号丢失：连接被拒").
QString StateWords(ReadingState state, int staleSeconds, const QString& lostReason = {});
// "正常" (normal), "警告" (warning), "超限" (at or beyond a limit).
QString ZoneWord(ReadingZone zone);
