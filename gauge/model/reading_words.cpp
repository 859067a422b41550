#include "gauge/model/reading_words.h"

QString StateWords(ReadingState state, int staleSeconds, const QString& lostReason) {
    switch (state) {
        case ReadingState::Waiting:
            return QStringLiteral("等待数据");
        case ReadingState::Live:
            return QStringLiteral("实时");
        case ReadingState::Stale:
            if (staleSeconds == kUnknownStaleAge) return QStringLiteral("过时 时间未知");
            return QStringLiteral("过时 %1 秒").arg(staleSeconds);
        case ReadingState::Lost:
            if (lostReason.isEmpty()) return QStringLiteral("信号丢失");
            return QStringLiteral("信号丢失：") + lostReason;
    }
    return {};
}

QString ZoneWord(ReadingZone zone) {
    switch (zone) {
        case ReadingZone::Normal:
            return QStringLiteral("正常");
        case ReadingZone::Warning:
            return QStringLiteral("警告");
        case ReadingZone::Limit:
            return QStringLiteral("超限");
    }
    return {};
}
