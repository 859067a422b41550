#include "gauge/host/gauge_translations.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <QPointer>
#include <QTranslator>
#include <memory>

namespace liftview {
namespace {

constexpr char kContext[] = "liftview::Gauge";

// The shipped translation for the default locale, loaded again when the default changes.
// Not installed on the application: installed, it would hide a host's translator that was
// installed before it.
const QTranslator& ShippedTranslation() {
    static std::unique_ptr<QTranslator> translator;
    static QString loadedFor;
    const QString locale = QLocale().name();
    if (!translator || locale != loadedFor) {
        translator = std::make_unique<QTranslator>();
        (void)translator->load(QLocale(), QStringLiteral("liftview-gauge"), QStringLiteral("_"),
                               QStringLiteral(":/liftview/i18n"));
        loadedFor = locale;
    }
    return *translator;
}

// One watcher per application: QCoreApplication tells itself of a new translator, and an
// event filter on it sees that event before anyone else.
class LanguageWatch : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == QCoreApplication::instance() && event->type() == QEvent::LanguageChange)
            emit changed();
        return false;
    }

signals:
    void changed();
};

LanguageWatch* Watch() {
    static QPointer<LanguageWatch> watch;
    QCoreApplication* application = QCoreApplication::instance();
    if (!watch && application) {
        // Owned by the application, whose events it watches.
        watch = new LanguageWatch(application);
        application->installEventFilter(watch);
    }
    return watch;
}

}  // namespace

QString GaugeText(const char* source) {
    const QString english = QString::fromUtf8(source);
    const QString host = QCoreApplication::translate(kContext, source);
    if (host != english) return host;
    const QString shipped = ShippedTranslation().translate(kContext, source);
    return shipped.isEmpty() ? english : shipped;
}

void OnLanguageChange(QObject* receiver, std::function<void()> changed) {
    if (LanguageWatch* watch = Watch())
        QObject::connect(watch, &LanguageWatch::changed, receiver, std::move(changed));
}

}  // namespace liftview

#include "gauge_translations.moc"
