// The gauge's texts in the user's language: English sources in the context
// "liftview::Gauge", with the Simplified Chinese translation shipped inside the library.
// The application's own translators are asked first, so that a host which installs a
// translator of its own for this context sets its own words, before or after its first
// gauge alike; the shipped translation, for the default locale, only after them.
//
// UI thread only.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace liftview {

// `source` is one of the gauge's texts, marked with QT_TRANSLATE_NOOP("liftview::Gauge", ...)
// where it is written, so that lupdate finds it.
QString GaugeText(const char* source);

// Calls `changed` each time the application's translators change (a host installs or
// removes one: QEvent::LanguageChange), for as long as `receiver` lives.
void OnLanguageChange(QObject* receiver, std::function<void()> changed);

}  // namespace liftview
