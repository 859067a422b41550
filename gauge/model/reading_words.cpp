#include "gauge/model/reading_words.h"

QString StateWords(const ReadingWords& words, ReadingState state, int staleSeconds,
                   const QString& lostReason) {
    switch (state) {
        case ReadingState::Waiting:
            return words.waiting;
        case ReadingState::Live:
            return words.live;
        case ReadingState::Stale:
            if (staleSeconds == kUnknownStaleAge) return words.staleAgeUnknown;
            return words.staleFor.arg(staleSeconds);
        case ReadingState::Lost:
            if (lostReason.isEmpty()) return words.lost;
            return words.lostBecause.arg(lostReason);
    }
    return {};
}

QString ZoneWord(const ReadingWords& words, ReadingZone zone) {
    switch (zone) {
        case ReadingZone::Normal:
            return words.normal;
        case ReadingZone::Warning:
            return words.warning;
        case ReadingZone::Limit:
            return words.limit;
    }
    return {};
}
