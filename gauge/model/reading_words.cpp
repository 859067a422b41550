#include "gauge/model/reading_words.h"

QString StateWords(ReadingState state, int staleSeconds) {
    switch (state) {
        case ReadingState::Waiting:
            return QStringLiteral("等待数据");
        case ReadingState::Live:
            return QStringLiteral("实时");
        case ReadingState::Stale:
            return QStringLiteral("过时 %1 秒").arg(staleSeconds);
        case ReadingState::Lost:
            return QStringLiteral("信号丢失");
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
