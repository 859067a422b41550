// The words a host's gauge prints on its value label for the reading's state and zone, in
// the user's language (English sources, the shipped Simplified Chinese translation, or a
// host's own translator: see gauge_translations.h). Made on the UI thread and handed to the
// engine as data.
#pragma once

#include "gauge/model/reading_words.h"

namespace liftview {

ReadingWords TranslatedReadingWords();
// The English sources as they are, whatever the locale and the translators.
ReadingWords EnglishReadingWords();

}  // namespace liftview
