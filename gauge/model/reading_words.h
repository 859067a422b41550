// The reading's state and zone in words, as the gauge prints them on its value label. The
// words are data of the frame: the host makes them (the program keeps its own, Simplified
// Chinese; a host of the library has them translated into its user's language) and the
// render thread prints what it is handed, never looking a translation up itself.
#pragma once

#include <QString>

#include "gauge/model/reading.h"

struct ReadingWords {
    QString waiting = QStringLiteral("等待数据");    // no value yet
    QString live = QStringLiteral("实时");
    QString staleFor = QStringLiteral("过时 %1 秒");  // %1: the age of the last value, seconds
    QString staleAgeUnknown = QStringLiteral("过时 时间未知");
    QString lost = QStringLiteral("信号丢失");
    QString lostBecause = QStringLiteral("信号丢失：%1");  // %1: why, in a few words
    QString normal = QStringLiteral("正常");
    QString warning = QStringLiteral("警告");
    QString limit = QStringLiteral("超限");  // at or beyond a limit

    bool operator==(const ReadingWords&) const = default;
};

// The state's words: the stale age (or kUnknownStaleAge) and the lost reason (may be empty)
// filled in.
QString StateWords(const ReadingWords& words, ReadingState state, int staleSeconds,
                   const QString& lostReason = {});
QString ZoneWord(const ReadingWords& words, ReadingZone zone);
