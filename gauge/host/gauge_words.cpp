#include "gauge/host/gauge_words.h"

#include <QtGlobal>

#include "gauge/host/gauge_translations.h"

namespace liftview {
namespace {

// Short: they share the value label with the number and its unit.
ReadingWords WordsThrough(QString (*text)(const char*)) {
    ReadingWords words;
    words.waiting = text(QT_TRANSLATE_NOOP("liftview::Gauge", "waiting for a value"));
    words.live = text(QT_TRANSLATE_NOOP("liftview::Gauge", "live"));
    //: On the value label, after the value: %1 whole seconds since the last value came.
    words.staleFor = text(QT_TRANSLATE_NOOP("liftview::Gauge", "stale %1 s"));
    //: On the value label, after the value: how old the last value is cannot be known.
    words.staleAgeUnknown = text(QT_TRANSLATE_NOOP("liftview::Gauge", "stale, age unknown"));
    words.lost = text(QT_TRANSLATE_NOOP("liftview::Gauge", "source lost"));
    //: On the value label: %1 why the source is lost, in the host's words.
    words.lostBecause = text(QT_TRANSLATE_NOOP("liftview::Gauge", "source lost: %1"));
    //: On the value label, before the value.
    words.normal = text(QT_TRANSLATE_NOOP("liftview::Gauge", "normal"));
    //: On the value label, before the value: the value lies past a warning threshold.
    words.warning = text(QT_TRANSLATE_NOOP("liftview::Gauge", "warning"));
    //: On the value label, before the value: the value lies at or past a limit.
    words.limit = text(QT_TRANSLATE_NOOP("liftview::Gauge", "limit"));
    return words;
}

QString AsWritten(const char* source) { return QString::fromUtf8(source); }

}  // namespace

ReadingWords TranslatedReadingWords() { return WordsThrough(GaugeText); }

ReadingWords EnglishReadingWords() { return WordsThrough(AsWritten); }

}  // namespace liftview
