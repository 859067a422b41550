#include "gauge/host/gauge_translations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace liftview {

void InstallGaugeTranslations() {
    static const bool installed = [] {
        // Owned by the application, so it lives as long as the texts it translates.
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(QLocale(), QStringLiteral("liftview-gauge"), QStringLiteral("_"),
                             QStringLiteral(":/liftview/i18n")))
            QCoreApplication::installTranslator(translator);
        return true;
    }();
    (void)installed;
}

}  // namespace liftview
