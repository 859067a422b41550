// The gauge as a host program meets it, built against the installed package alone: the
// meta-object, properties reflected in the frames (compared with the render tool's frames),
// signals, themes, focus, accessibility, and the Designer plugin with QUiLoader and uic.
//
// Environment: LIFTVIEW_RENDER (the render tool), LIFTVIEW_DESIGNER_PLUGINS (the installed
// Designer plugin folder).
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QBuffer>
#include <QDomDocument>
#include <QFile>
#include <QLineEdit>
#include <QPluginLoader>
#include <QProcess>
#include <QSignalSpy>
#include <QSlider>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTranslator>
#include <QUiLoader>
#include <QVBoxLayout>
#include <QtTest>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <cmath>
#include <utility>

#include <liftview/gauge.h>
#include <liftview/version.h>

#include "ui_form.h"

static_assert(LIFTVIEW_VERSION_AT_LEAST(2, 0, 0), "the installed headers are 2.0 or later");
static_assert(!LIFTVIEW_VERSION_AT_LEAST(LIFTVIEW_VERSION_MAJOR + 1, 0, 0), "");

namespace {

constexpr QSize kSize(228, 352);

QImage Frame(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The render tool's frame of a gauge model at kSize.
QImage Rendered(const QStringList& model) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("expected.png"));
    QProcess tool;
    tool.start(qEnvironmentVariable("LIFTVIEW_RENDER"),
               QStringList{QStringLiteral("gauge")} + model +
                   QStringList{QStringLiteral("--size"), QStringLiteral("228x352"),
                               QStringLiteral("-o"), file});
    if (!tool.waitForFinished(20000) || tool.exitCode() != 0) return {};
    return QImage(file).convertToFormat(QImage::Format_RGB32);
}

int Differing(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return a.width() * a.height() + 1;
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

// Whether the gauge's frames come to equal `expected` within a few seconds (frames follow
// a change at the next frame; the hook needs up to a second to settle).
bool ComesToShow(QWidget& gauge, const QImage& expected) {
    const int allowed = kSize.width() * kSize.height() / 1000;
    QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        if (Differing(Frame(gauge), expected) <= allowed) return true;
        QTest::qWait(50);
    }
    qWarning() << "differing pixels at the end:" << Differing(Frame(gauge), expected);
    return false;
}

double Luminance(QRgb c) {
    auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
}

double Contrast(QRgb a, QRgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The strongest contrast against the background found in the caption's band (above the bar,
// which starts at 8 % of the height: only the caption's text is drawn there).
double CaptionContrast(const QImage& frame) {
    const QRgb background = frame.pixel(2, 2);
    double best = 1;
    for (int y = 0; y < frame.height() * 8 / 100 - 1; ++y)
        for (int x = 0; x < frame.width(); ++x)
            best = std::max(best, Contrast(frame.pixel(x, y), background));
    return best;
}

// The rows of the caption's band (above the bar, which starts at 8 % of the height) that
// carry ink, as the first and one past the last; {0, 0} when none does.
std::pair<int, int> CaptionRows(const QImage& frame) {
    const QRgb background = frame.pixel(2, 2);
    int first = -1, last = -1;
    for (int y = 0; y < frame.height() * 8 / 100 - 1; ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (frame.pixel(x, y) != background) {
                if (first < 0) first = y;
                last = y;
                break;
            }
    return first < 0 ? std::pair{0, 0} : std::pair{first, last + 1};
}

int CaptionInkHeight(const QImage& frame) {
    const auto [first, end] = CaptionRows(frame);
    return end - first;
}

// Whether any pixel of the column between the rows differs from the background.
bool InkInColumn(const QImage& frame, int x, int top, int bottom) {
    const QRgb background = frame.pixel(2, 2);
    for (int y = top; y < bottom; ++y)
        if (frame.pixel(x, y) != background) return true;
    return false;
}

// A shown gauge without an intro, at the designed size.
struct ShownGauge {
    explicit ShownGauge(bool intro = false) {
        gauge.setIntroEnabled(intro);
        gauge.resize(kSize);
        gauge.show();
    }
    liftview::Gauge gauge;
};

QStringList Model(double value, const QString& min = QStringLiteral("0"),
                  const QString& max = QStringLiteral("100"), const QString& unit = {},
                  const QString& caption = {}) {
    return {QStringLiteral("--value"), QString::number(value), QStringLiteral("--min"), min,
            QStringLiteral("--max"), max, QStringLiteral("--unit"), unit,
            QStringLiteral("--caption"), caption};
}

QStringList warnings;
void KeepWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && QByteArray(context.category) == "liftview.gauge")
        warnings << message;
}

}  // namespace

class GaugeConsumerTests : public QObject {
    Q_OBJECT

private slots:
    void isAQObjectOfItsOwnClass() {
        liftview::Gauge gauge;
        QWidget* widget = &gauge;
        QCOMPARE(qobject_cast<liftview::Gauge*>(widget), &gauge);
        QCOMPARE(widget->metaObject()->className(), "liftview::Gauge");
        QVERIFY(widget->inherits("liftview::Gauge"));
        // Neutral defaults.
        QCOMPARE(gauge.unit(), QString());
        QCOMPARE(gauge.caption(), QString());
        QCOMPARE(gauge.introText(), QString());
        QCOMPARE(gauge.decimals(), 0);
        QCOMPARE(gauge.focusPolicy(), Qt::NoFocus);
        QVERIFY(std::isnan(gauge.upperLimit()));
        QVERIFY(!gauge.hasUpperLimit());
        gauge.setUpperLimit(30);
        QVERIFY(gauge.hasUpperLimit());
        gauge.resetUpperLimit();
        QVERIFY(!gauge.hasUpperLimit());
    }

    void propertiesReadBackWhatWasWritten_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("minimum") << QByteArray("minimum") << QVariant(-5.0);
        QTest::newRow("maximum") << QByteArray("maximum") << QVariant(40.0);
        QTest::newRow("target") << QByteArray("target") << QVariant(12.5);
        QTest::newRow("unit") << QByteArray("unit") << QVariant(QStringLiteral("m"));
        QTest::newRow("caption") << QByteArray("caption") << QVariant(QStringLiteral("Hook"));
        QTest::newRow("decimals") << QByteArray("decimals") << QVariant(2);
        QTest::newRow("introEnabled") << QByteArray("introEnabled") << QVariant(true);
        QTest::newRow("introText") << QByteArray("introText") << QVariant(QStringLiteral("ACME"));
        QTest::newRow("lowerLimit") << QByteArray("lowerLimit") << QVariant(1.0);
        QTest::newRow("lowerWarning") << QByteArray("lowerWarning") << QVariant(2.0);
        QTest::newRow("upperWarning") << QByteArray("upperWarning") << QVariant(30.0);
        QTest::newRow("upperLimit") << QByteArray("upperLimit") << QVariant(35.0);
        QTest::newRow("staleAfter") << QByteArray("staleAfter") << QVariant(5000);
        QTest::newRow("readingState")
            << QByteArray("readingState")
            << QVariant::fromValue(liftview::Gauge::ReadingState::Lost);
    }

    void propertiesReadBackWhatWasWritten() {
        QFETCH(QByteArray, name);
        QFETCH(QVariant, value);
        liftview::Gauge gauge;
        const QMetaProperty property =
            gauge.metaObject()->property(gauge.metaObject()->indexOfProperty(name));
        QVERIFY(property.isValid() && property.isWritable() && property.hasNotifySignal());
        QSignalSpy notified(&gauge, property.notifySignal());
        QVERIFY(gauge.setProperty(name, value));
        QCOMPARE(gauge.property(name), value);
        QCOMPARE(notified.count(), 1);
        QVERIFY(gauge.setProperty(name, value));  // the same again: no second notice
        QCOMPARE(notified.count(), 1);
    }

    void readOnlyPropertiesNotify() {
        for (const char* name : {"value", "started", "zone", "hasLowerLimit", "hasLowerWarning",
                                 "hasUpperWarning", "hasUpperLimit"}) {
            const QMetaObject& meta = liftview::Gauge::staticMetaObject;
            const QMetaProperty property = meta.property(meta.indexOfProperty(name));
            QVERIFY2(property.isValid() && !property.isWritable() && property.hasNotifySignal(),
                     name);
        }
    }

    void modelPropertiesReachTheNextFrames() {
        ShownGauge shown;
        liftview::Gauge& gauge = shown.gauge;
        QVERIFY(ComesToShow(gauge, Rendered(Model(0))));
        gauge.setProperty("minimum", -10.0);
        gauge.setProperty("maximum", 40.0);
        gauge.setProperty("unit", QStringLiteral("m"));
        gauge.setProperty("caption", QStringLiteral("Hook"));
        QVERIFY(ComesToShow(gauge, Rendered(Model(0, "-10", "40", "m", "Hook"))));
        gauge.setProperty("target", 28.0);
        QVERIFY(ComesToShow(gauge, Rendered(Model(28, "-10", "40", "m", "Hook"))));
        // The frame can be grabbed before the report of its value has reached the GUI thread.
        QTRY_COMPARE(gauge.value(), 28.0);
        // One decimal: the frame is no longer the whole-number one.
        gauge.setProperty("target", 28.5);
        QVERIFY(ComesToShow(gauge, Rendered(Model(28.5, "-10", "40", "m", "Hook"))));
        gauge.setProperty("decimals", 1);
        QTRY_VERIFY(Differing(Frame(gauge), Rendered(Model(28.5, "-10", "40", "m", "Hook"))) >
                    20);
    }

    void aReversedRangeIsRefusedAndSaysWhy() {
        liftview::Gauge gauge;
        QSignalSpy changed(&gauge, &liftview::Gauge::rangeChanged);
        warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(KeepWarnings);
        gauge.setRange(5, 1);
        gauge.setRange(0, qQNaN());
        qInstallMessageHandler(previous);
        QCOMPARE(gauge.minimum(), 0.0);
        QCOMPARE(gauge.maximum(), 100.0);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(warnings.size(), 2);
        QVERIFY2(warnings[0].contains(QStringLiteral("minimum must not lie above")), qPrintable(warnings[0]));
        // One end at a time moves the other along, as QSlider does (a form's order).
        gauge.setMinimum(150);
        QCOMPARE(gauge.maximum(), 150.0);
        gauge.setMaximum(10);
        QCOMPARE(gauge.minimum(), 10.0);
    }

    void anEmptyRangeHangsTheHookAtTheNearerEnd() {
        ShownGauge shown;
        shown.gauge.setRange(3, 3);
        shown.gauge.setTarget(10);
        // Drawn like a range whose ends both print 3 with the hook at the top.
        QVERIFY(ComesToShow(shown.gauge, Rendered(Model(10, "3", "3.4"))));
        shown.gauge.setTarget(-10);
        QVERIFY(ComesToShow(shown.gauge, Rendered(Model(-10, "3", "3.4"))));
    }

    void stopBeforeTheFirstShowMeansStopped() {
        liftview::Gauge gauge;
        QSignalSpy started(&gauge, &liftview::Gauge::started);
        gauge.stop();
        gauge.resize(kSize);
        gauge.show();
        QVERIFY(QTest::qWaitForWindowExposed(&gauge));
        QTest::qWait(2500);  // longer than the intro
        QCOMPARE(started.count(), 0);
        QVERIFY(!gauge.isStarted());
        // The widget shows its plain background.
        const QImage frame = Frame(gauge);
        QCOMPARE(frame.pixel(kSize.width() / 2, kSize.height() / 2),
                 gauge.palette().color(QPalette::Window).rgb());
    }

    // The intro's line above the countdown is the host's: none by default (never this
    // project's address), the host's text when given.
    void theIntroShowsOnlyTheHostsText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("inked");
        QTest::newRow("default") << QString() << false;
        QTest::newRow("host's text") << QStringLiteral("ACME Cranes") << true;
    }

    void theIntroShowsOnlyTheHostsText() {
        QFETCH(QString, text);
        QFETCH(bool, inked);
        liftview::Gauge gauge;
        gauge.setIntroEnabled(true);  // off by default for hosts
        gauge.setIntroText(text);
        gauge.resize(kSize);
        gauge.show();
        QVERIFY(QTest::qWaitForWindowExposed(&gauge));
        // An intro frame on screen: the countdown digit's rows are inked.
        auto inkedRows = [&](const QImage& frame, int top, int bottom) {
            const QRgb background = frame.pixel(2, 2);
            for (int y = top; y < bottom; ++y)
                for (int x = 0; x < frame.width(); ++x)
                    if (frame.pixel(x, y) != background) return true;
            return false;
        };
        QTRY_VERIFY(inkedRows(Frame(gauge), 175, 230));
        QVERIFY(!gauge.isStarted());
        // The line's band, above the digit.
        QCOMPARE(inkedRows(Frame(gauge), 125, 162), inked);
    }

    void signalsFollowTheFramesOnScreen() {
        ShownGauge shown(true);
        liftview::Gauge& gauge = shown.gauge;
        QSignalSpy started(&gauge, &liftview::Gauge::started);
        QSignalSpy moved(&gauge, &liftview::Gauge::valueChanged);
        QSignalSpy reached(&gauge, &liftview::Gauge::targetReached);
        QVERIFY(started.wait(5000));
        QVERIFY(gauge.isStarted());
        QTRY_COMPARE(reached.count(), 1);  // at rest on 0 from the first frame
        QCOMPARE(reached.at(0).at(0).toDouble(), 0.0);
        QCOMPARE(moved.count(), 0);

        gauge.setTarget(60);
        QTRY_COMPARE_WITH_TIMEOUT(reached.count(), 2, 5000);
        QCOMPARE(reached.at(1).at(0).toDouble(), 60.0);
        QVERIFY2(moved.count() >= 5, "the value moves over several frames");
        QCOMPARE(moved.last().at(0).toDouble(), 60.0);
        for (int i = 1; i < moved.count(); ++i)
            QVERIFY(moved.at(i).at(0).toDouble() > moved.at(i - 1).at(0).toDouble());

        // At rest: neither signal again, also when the picture changes for other reasons.
        const int movedAtRest = moved.count();
        gauge.setCaption(QStringLiteral("Hook"));
        gauge.setTarget(60);
        QTest::qWait(600);
        QCOMPARE(moved.count(), movedAtRest);
        QCOMPARE(reached.count(), 2);
        QCOMPARE(started.count(), 1);
    }

    void zoneAndStateFollowTheTargetAndTheHost() {
        liftview::Gauge gauge;
        QSignalSpy zone(&gauge, &liftview::Gauge::zoneChanged);
        QSignalSpy state(&gauge, &liftview::Gauge::readingStateChanged);
        // A first target before the gauge is shown changes neither: no signal.
        gauge.setTarget(50);
        QCOMPARE(zone.count(), 0);
        QCOMPARE(state.count(), 0);
        QVERIFY(gauge.setLimits(qQNaN(), 10, 80, 90));
        gauge.setTarget(85);
        QCOMPARE(gauge.zone(), liftview::Gauge::Zone::Warning);
        gauge.setTarget(95);
        QCOMPARE(gauge.zone(), liftview::Gauge::Zone::Limit);
        QCOMPARE(zone.count(), 2);
        // Limits out of order change nothing.
        QVERIFY(!gauge.setLimits(50, 10, qQNaN(), qQNaN()));
        QCOMPARE(gauge.upperLimit(), 90.0);

        gauge.setReadingState(liftview::Gauge::ReadingState::Lost);
        QCOMPARE(gauge.readingState(), liftview::Gauge::ReadingState::Lost);
        gauge.setTarget(50);  // a value makes the reading live again
        QCOMPARE(gauge.readingState(), liftview::Gauge::ReadingState::Live);
        QCOMPARE(state.count(), 2);
        QCOMPARE(gauge.zone(), liftview::Gauge::Zone::Normal);
    }

    void themesColourTheFramesReadably_data() {
        QTest::addColumn<QColor>("window");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QString>("styleSheet");
        QTest::addColumn<QColor>("expectedBackground");
        QTest::newRow("light") << QColor(0xef, 0xef, 0xef) << QColor(Qt::black) << QString()
                               << QColor(0xef, 0xef, 0xef);
        QTest::newRow("dark") << QColor(0x35, 0x35, 0x35) << QColor(Qt::white) << QString()
                              << QColor(0x35, 0x35, 0x35);
        // Black text on dark grey: the gauge draws white instead.
        QTest::newRow("dark, unreadable text")
            << QColor(0x35, 0x35, 0x35) << QColor(Qt::black) << QString()
            << QColor(0x35, 0x35, 0x35);
        QTest::newRow("style sheet")
            << QColor(0xef, 0xef, 0xef) << QColor(Qt::black)
            << QStringLiteral("liftview--Gauge { background: #103060; color: #ffe080; }")
            << QColor(0x10, 0x30, 0x60);
    }

    void themesColourTheFramesReadably() {
        QFETCH(QColor, window);
        QFETCH(QColor, text);
        QFETCH(QString, styleSheet);
        QFETCH(QColor, expectedBackground);
        QWidget host;
        QPalette palette = host.palette();
        palette.setColor(QPalette::Window, window);
        palette.setColor(QPalette::WindowText, text);
        host.setPalette(palette);
        host.setStyleSheet(styleSheet);
        auto* gauge = new liftview::Gauge(&host);
        gauge->setIntroEnabled(false);
        gauge->setCaption(QStringLiteral("Hook height"));
        gauge->setTarget(20);
        host.resize(kSize);
        gauge->resize(kSize);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QTRY_COMPARE(QColor(Frame(*gauge).pixel(2, 2)), expectedBackground);
        const double contrast = CaptionContrast(Frame(*gauge));
        QVERIFY2(contrast >= 4.5, qPrintable(QString::number(contrast)));
    }

    void followsPaletteAndFontChangesAtTheNextFrames() {
        ShownGauge shown;
        QTRY_COMPARE(QColor(Frame(shown.gauge).pixel(2, 2)),
                     shown.gauge.palette().color(QPalette::Window));
        QPalette dark = shown.gauge.palette();
        dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
        dark.setColor(QPalette::WindowText, QColor(0xf0, 0xf0, 0xf0));
        shown.gauge.setCaption(QStringLiteral("Hook"));
        shown.gauge.setPalette(dark);
        QTRY_COMPARE(QColor(Frame(shown.gauge).pixel(2, 2)), QColor(0x20, 0x20, 0x20));
        QVERIFY(CaptionContrast(Frame(shown.gauge)) >= 4.5);

        // A face the host sets replaces the designed one: the labels change.
        shown.gauge.setPalette(QPalette());
        const QImage designed = Rendered(Model(0, "0", "100", {}, "Hook"));
        QVERIFY(ComesToShow(shown.gauge, designed));
        shown.gauge.setFont(QFont(QStringLiteral("DejaVu Sans")));
        QTRY_VERIFY(Differing(Frame(shown.gauge), designed) > 20);
    }

    // The labels take the size, weight and slant of the font the host gives the widget;
    // without one they keep the design (a height that follows the widget's).
    void theLabelsFollowTheHostsFont() {
        ShownGauge shown;
        liftview::Gauge& gauge = shown.gauge;
        gauge.setCaption(QStringLiteral("Hook"));
        QTRY_VERIFY(CaptionInkHeight(Frame(gauge)) > 0);
        QFont font(QStringLiteral("DejaVu Serif"));
        font.setPixelSize(10);
        gauge.setFont(font);
        QTest::qWait(200);
        QTRY_VERIFY(CaptionInkHeight(Frame(gauge)) > 0);
        const QImage small = Frame(gauge);
        font.setPixelSize(20);
        gauge.setFont(font);
        QTRY_VERIFY(CaptionInkHeight(Frame(gauge)) > CaptionInkHeight(small) * 3 / 2);
        // The size is the font's, whatever the widget's height.
        const int large = CaptionInkHeight(Frame(gauge));
        gauge.resize(kSize.width(), kSize.height() * 3 / 2);
        QTest::qWait(300);
        QTRY_COMPARE(Frame(gauge).height(), kSize.height() * 3 / 2);
        QTRY_VERIFY(std::abs(CaptionInkHeight(Frame(gauge)) - large) <= 1);
        gauge.resize(kSize);
        QTRY_COMPARE(Frame(gauge).height(), kSize.height());
        QTRY_VERIFY(std::abs(CaptionInkHeight(Frame(gauge)) - large) <= 1);
        // Italic: the same height, other pixels.
        const QImage upright = Frame(gauge);
        font.setItalic(true);
        gauge.setFont(font);
        QTRY_VERIFY(Differing(Frame(gauge), upright) > 20);
        QVERIFY(std::abs(CaptionInkHeight(Frame(gauge)) - large) <= 1);
        // Bold: other pixels again.
        const QImage italic = Frame(gauge);
        font.setBold(true);
        gauge.setFont(font);
        QTRY_VERIFY(Differing(Frame(gauge), italic) > 20);
        // Back to no font of the host's: the designed frame.
        gauge.setFont(QFont());
        QVERIFY(ComesToShow(gauge, Rendered(Model(0, "0", "100", {}, "Hook"))));
    }

    // Disabled, the gauge draws in the palette's Disabled colours, faint text and all;
    // enabled again, in its Active ones.
    void aDisabledGaugeLooksDisabled() {
        ShownGauge shown;
        liftview::Gauge& gauge = shown.gauge;
        QPalette palette = gauge.palette();
        palette.setColor(QPalette::Active, QPalette::Window, QColor(0xef, 0xef, 0xef));
        palette.setColor(QPalette::Active, QPalette::WindowText, Qt::black);
        palette.setColor(QPalette::Inactive, QPalette::Window, QColor(0xef, 0xef, 0xef));
        palette.setColor(QPalette::Inactive, QPalette::WindowText, Qt::black);
        palette.setColor(QPalette::Disabled, QPalette::Window, QColor(0xd8, 0xd8, 0xd8));
        palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x90, 0x90, 0x90));
        gauge.setPalette(palette);
        gauge.setCaption(QStringLiteral("Hook"));
        QTRY_COMPARE(QColor(Frame(gauge).pixel(2, 2)), QColor(0xef, 0xef, 0xef));
        QTRY_VERIFY(CaptionContrast(Frame(gauge)) > 10);
        // A disabled parent disables the gauge too.
        QWidget parent;
        gauge.setParent(&parent);
        parent.resize(kSize);
        parent.show();
        gauge.show();
        parent.setEnabled(false);
        QTRY_COMPARE(QColor(Frame(gauge).pixel(2, 2)), QColor(0xd8, 0xd8, 0xd8));
        QTRY_VERIFY(CaptionContrast(Frame(gauge)) < 2.5);
        QVERIFY(CaptionInkHeight(Frame(gauge)) > 0);
        parent.setEnabled(true);
        QTRY_COMPARE(QColor(Frame(gauge).pixel(2, 2)), QColor(0xef, 0xef, 0xef));
        QTRY_VERIFY(CaptionContrast(Frame(gauge)) > 10);
        gauge.setParent(nullptr);
    }

    // A caption or unit too long for the gauge is cut at its end with an ellipsis and lies
    // inside the widget, from its left edge: no ink in the right-most column, where a label
    // cut by the frame leaves it (a centred one on both sides).
    void longCaptionsAndUnitsAreElidedNotCut() {
        ShownGauge shown;
        liftview::Gauge& gauge = shown.gauge;
        const QString caption = QStringLiteral("Main hoist, north crane, hook block two");
        gauge.setCaption(caption);
        gauge.setUnit(QStringLiteral("metres above the quay wall"));
        gauge.setTarget(37);
        QTRY_COMPARE(gauge.value(), 37.0);
        QTest::qWait(100);
        const QImage frame = Frame(gauge);
        const int bottom = frame.height();
        const int barBottom = frame.height() * 92 / 100 + 1;
        const auto [captionTop, captionEnd] = CaptionRows(frame);
        QVERIFY(captionEnd > captionTop);
        const int right = frame.width() - 1;
        QVERIFY2(!InkInColumn(frame, right, captionTop, captionEnd), "the caption is cut");
        QVERIFY2(!InkInColumn(frame, right, barBottom, bottom), "the value label is cut");
        // Both labels reach near the edges: shortened to the width, not to nothing.
        bool captionWide = false, valueWide = false;
        for (int x = 0; x < 8; ++x) {
            captionWide = captionWide || InkInColumn(frame, x, captionTop, captionEnd);
            valueWide = valueWide || InkInColumn(frame, x, barBottom, bottom);
        }
        QVERIFY(captionWide && valueWide);
        // A caption that fits is drawn whole, as before.
        gauge.setCaption(QStringLiteral("Hook"));
        gauge.setUnit(QStringLiteral("m"));
        QVERIFY(ComesToShow(gauge, Rendered(Model(37, "0", "100", "m", "Hook"))));
    }

    // A host that names or describes the gauge itself keeps its texts; without them the
    // gauge is named by its caption and described by its reading.
    void theHostsOwnAccessibleTextsStay() {
        liftview::Gauge gauge;
        gauge.setCaption(QStringLiteral("Hook"));
        QCOMPARE(gauge.accessibleName(), QStringLiteral("Hook"));
        gauge.setAccessibleName(QStringLiteral("Crane 7, main hook"));
        gauge.setAccessibleDescription(QStringLiteral("Height of the main hook"));
        gauge.setCaption(QStringLiteral("Main hook"));
        gauge.setUnit(QStringLiteral("m"));
        gauge.setTarget(12);
        gauge.setReadingState(liftview::Gauge::ReadingState::Lost);
        QCOMPARE(gauge.accessibleName(), QStringLiteral("Crane 7, main hook"));
        QCOMPARE(gauge.accessibleDescription(), QStringLiteral("Height of the main hook"));
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&gauge);
        QVERIFY(face);
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Crane 7, main hook"));
        QCOMPARE(face->text(QAccessible::Description), QStringLiteral("Height of the main hook"));
        // Cleared, they follow the gauge again.
        gauge.setAccessibleName(QString());
        gauge.setAccessibleDescription(QString());
        gauge.setCaption(QStringLiteral("Hook"));
        gauge.setTarget(14);
        QCOMPARE(gauge.accessibleName(), QStringLiteral("Hook"));
        QVERIFY2(gauge.accessibleDescription().startsWith(QStringLiteral("14 m")),
                 qPrintable(gauge.accessibleDescription()));
    }

    void sizeHintFollowsTheFont() {
        liftview::Gauge gauge;
        QFont font = gauge.font();
        font.setPixelSize(12);
        gauge.setFont(font);
        const QSize small = gauge.sizeHint();
        font.setPixelSize(24);
        gauge.setFont(font);
        const QSize large = gauge.sizeHint();
        QVERIFY2(large.height() > small.height() * 3 / 2 && large.width() > small.width(),
                 qPrintable(QStringLiteral("%1 %2").arg(small.height()).arg(large.height())));
    }

    void takesNoTabStopUnlessTheHostAsks() {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* before = new QLineEdit(&window);
        auto* gauge = new liftview::Gauge(&window);
        gauge->setIntroEnabled(false);
        auto* after = new QLineEdit(&window);
        layout->addWidget(before);
        layout->addWidget(gauge);
        layout->addWidget(after);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        before->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), after);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), before);  // the chain holds only the two edits

        // Asked for, the stop is the gauge itself, and it shows that it has the focus.
        gauge->setFocusPolicy(Qt::TabFocus);
        QTest::qWait(300);
        const QImage unfocused = Frame(*gauge);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), gauge);
        QTRY_VERIFY(Differing(Frame(*gauge), unfocused) > 2 * gauge->height());
    }

    void theWidgetIsTheAccessibleObject() {
        ShownGauge shown;
        shown.gauge.setCaption(QStringLiteral("Hook"));
        shown.gauge.setUnit(QStringLiteral("m"));
        shown.gauge.setRange(0, 40);
        shown.gauge.setLimits(qQNaN(), qQNaN(), 30, qQNaN());
        shown.gauge.setTarget(35);
        QSignalSpy reached(&shown.gauge, &liftview::Gauge::targetReached);
        // A rest reported before the spy (the gauge's first frame, at 0) is not this one.
        QTRY_VERIFY(!reached.isEmpty() && reached.last().at(0).toDouble() == 35.0);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&shown.gauge);
        QVERIFY(face);
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Hook"));
        const QString description = face->text(QAccessible::Description);
        QVERIFY2(description.contains(QStringLiteral("35 m")) &&
                     description.contains(QStringLiteral("live")) &&
                     description.contains(QStringLiteral("warning")),
                 qPrintable(description));
        QCOMPARE(face->childCount(), 0);
        QAccessibleValueInterface* value = face->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->currentValue().toDouble(), 35.0);
        QCOMPARE(value->maximumValue().toDouble(), 40.0);
        // One object: no inner widget, drawing surface or helper for a host to find.
        QCOMPARE(shown.gauge.findChildren<QObject*>(), QList<QObject*>());
    }

    // Run once as it comes and once with LC_ALL=zh_CN.UTF-8: the library's translation.
    void theTextsSpeakTheUsersLanguage() {
        liftview::Gauge gauge;
        gauge.setReadingState(liftview::Gauge::ReadingState::Lost);
        const bool chinese = QLocale().language() == QLocale::Chinese;
        QCOMPARE(chinese, qEnvironmentVariable("LC_ALL").startsWith(QStringLiteral("zh_CN")));
        const QString description = gauge.accessibleDescription();
        QVERIFY2(description.contains(chinese ? QStringLiteral("信号丢失")
                                              : QStringLiteral("source lost")),
                 qPrintable(description));
    }

    // Run with LC_ALL=en_US.UTF-8 and with LC_ALL=zh_CN.UTF-8: the words painted for the
    // reading's state and zone are the render tool's English or Chinese ones, and the
    // accessible description says them in the same language.
    void theWordsArePaintedInTheUsersLanguage_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<double>("target");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("chinese");
        QTest::newRow("waiting") << QStringLiteral("waiting") << 20.0
                                 << QStringLiteral("waiting for a value")
                                 << QStringLiteral("等待数据");
        QTest::newRow("lost") << QStringLiteral("lost") << 20.0 << QStringLiteral("source lost")
                              << QStringLiteral("信号丢失");
        QTest::newRow("warning") << QStringLiteral("live") << 32.0
                                 << QStringLiteral("warning zone") << QStringLiteral("警告");
        QTest::newRow("limit") << QStringLiteral("live") << 38.0 << QStringLiteral("limit zone")
                               << QStringLiteral("超限");
    }

    void theWordsArePaintedInTheUsersLanguage() {
        QFETCH(QString, state);
        QFETCH(double, target);
        QFETCH(QString, english);
        QFETCH(QString, chinese);
        const bool inChinese = QLocale().language() == QLocale::Chinese;
        QCOMPARE(inChinese, qEnvironmentVariable("LC_ALL").startsWith(QStringLiteral("zh_CN")));
        ShownGauge shown;
        liftview::Gauge& gauge = shown.gauge;
        gauge.setRange(0, 40);
        gauge.setUnit(QStringLiteral("m"));
        gauge.setCaption(QStringLiteral("Hook"));
        QVERIFY(gauge.setLimits(qQNaN(), qQNaN(), 30, 36));
        gauge.setTarget(target);
        if (state == QLatin1String("waiting"))
            gauge.setReadingState(liftview::Gauge::ReadingState::Waiting);
        if (state == QLatin1String("lost"))
            gauge.setReadingState(liftview::Gauge::ReadingState::Lost);
        const QStringList model =
            Model(target, QStringLiteral("0"), QStringLiteral("40"), QStringLiteral("m"),
                  QStringLiteral("Hook")) +
            QStringList{QStringLiteral("--upper-warning"), QStringLiteral("30"),
                        QStringLiteral("--upper-limit"), QStringLiteral("36"),
                        QStringLiteral("--state"), state};
        const QStringList words = {QStringLiteral("--words"),
                                   inChinese ? QStringLiteral("zh") : QStringLiteral("en")};
        const QStringList otherWords = {QStringLiteral("--words"),
                                        inChinese ? QStringLiteral("en") : QStringLiteral("zh")};
        const QImage expected = Rendered(model + words);
        // The two languages' frames differ where the words are.
        QVERIFY(Differing(expected, Rendered(model + otherWords)) > 100);
        QVERIFY(ComesToShow(gauge, expected));
        const QString description = gauge.accessibleDescription();
        QVERIFY2(description.contains(inChinese ? chinese : english), qPrintable(description));
    }

    // A host sets words of its own with a translator for the context "liftview::Gauge",
    // installed before or after its gauges: its words win over the shipped ones, and the
    // gauge follows when the host installs or removes it.
    void aHostsOwnTranslatorGivesTheWords() {
        class HostWords : public QTranslator {
        public:
            bool isEmpty() const override { return false; }
            QString translate(const char* context, const char* source, const char*,
                              int) const override {
                if (QByteArray(context) != "liftview::Gauge") return {};
                if (QByteArray(source) == "source lost") return QStringLiteral("Seil weg");
                if (QByteArray(source) == "%1, %2, %3") return QStringLiteral("%1 / %2 / %3");
                return {};
            }
        };
        HostWords words;
        QVERIFY(QCoreApplication::installTranslator(&words));
        ShownGauge shown;
        shown.gauge.setReadingState(liftview::Gauge::ReadingState::Lost);
        const QString english = QLocale().language() == QLocale::Chinese ? QStringLiteral("zh")
                                                                          : QStringLiteral("en");
        const QImage shipped = Rendered(QStringList{QStringLiteral("--state"),
                                                    QStringLiteral("lost"),
                                                    QStringLiteral("--words"), english} +
                                        Model(0));
        QCOMPARE(shown.gauge.accessibleDescription(), QStringLiteral("0 / Seil weg / ") +
                                                          (english == QLatin1String("zh")
                                                               ? QStringLiteral("正常")
                                                               : QStringLiteral("normal zone")));
        QTRY_VERIFY(Differing(Frame(shown.gauge), shipped) > 20);
        QTest::qWait(300);
        QVERIFY(Differing(Frame(shown.gauge), shipped) > 20);
        // Removed, the shipped words come back, in the frames and the description.
        QVERIFY(QCoreApplication::removeTranslator(&words));
        QVERIFY(ComesToShow(shown.gauge, shipped));
        QVERIFY(!shown.gauge.accessibleDescription().contains(QStringLiteral("Seil weg")));
        // Installed while the gauge is shown, they reach it at once.
        QVERIFY(QCoreApplication::installTranslator(&words));
        QVERIFY(shown.gauge.accessibleDescription().contains(QStringLiteral("Seil weg")));
        QTRY_VERIFY(Differing(Frame(shown.gauge), shipped) > 20);
        QVERIFY(QCoreApplication::removeTranslator(&words));
    }

    void theDesignerPluginMakesGauges() {
        QPluginLoader loader(qEnvironmentVariable("LIFTVIEW_DESIGNER_PLUGINS") +
                             QStringLiteral("/libliftview-gauge-designer.so"));
        QVERIFY2(loader.load(), qPrintable(loader.errorString()));
        auto* plugin = qobject_cast<QDesignerCustomWidgetInterface*>(loader.instance());
        QVERIFY(plugin);
        QCOMPARE(plugin->name(), QStringLiteral("liftview::Gauge"));
        QCOMPARE(plugin->group(), QStringLiteral("Liftview"));
        QCOMPARE(plugin->includeFile(), QStringLiteral("liftview/gauge.h"));
        QVERIFY(!plugin->icon().isNull());
        QVERIFY(!plugin->toolTip().isEmpty() && !plugin->whatsThis().isEmpty());
        QWidget parent;
        QWidget* made = plugin->createWidget(&parent);
        QVERIFY(qobject_cast<liftview::Gauge*>(made));
        QCOMPARE(made->parent(), &parent);
        QDomDocument dom;
        QVERIFY(dom.setContent(plugin->domXml()));
        QCOMPARE(dom.documentElement().firstChildElement(QStringLiteral("widget"))
                     .attribute(QStringLiteral("class")),
                 QStringLiteral("liftview::Gauge"));
    }

    void aFormLoadsThroughQUiLoaderWithItsProperties() {
        QUiLoader loader;
        loader.addPluginPath(qEnvironmentVariable("LIFTVIEW_DESIGNER_PLUGINS"));
        QVERIFY(loader.availableWidgets().contains(QStringLiteral("liftview::Gauge")));
        QFile form(QStringLiteral(":/form.ui"));
        QVERIFY(form.open(QIODevice::ReadOnly));
        std::unique_ptr<QWidget> widget(loader.load(&form));
        QVERIFY2(widget, qPrintable(loader.errorString()));
        auto* gauge = widget->findChild<liftview::Gauge*>(QStringLiteral("gauge"));
        QVERIFY(gauge);
        CheckFormProperties(*gauge);
        auto* slider = widget->findChild<QSlider*>(QStringLiteral("slider"));
        QVERIFY(slider);
        CheckSliderDrivesTheTarget(*slider, *gauge);
    }

    void aFormCompiledByUicHasItsProperties() {
        QWidget widget;
        Ui::GaugeForm form;
        form.setupUi(&widget);
        CheckFormProperties(*form.gauge);
        CheckSliderDrivesTheTarget(*form.slider, *form.gauge);
    }

    // In code an int signal reaches setTarget() itself.
    void anIntSignalReachesTheTarget() {
        QSlider slider;
        slider.setRange(0, 40);
        liftview::Gauge gauge;
        QVERIFY(connect(&slider, &QSlider::valueChanged, &gauge, &liftview::Gauge::setTarget));
        slider.setValue(17);
        QCOMPARE(gauge.target(), 17.0);
        // By name, as Designer and QUiLoader connect: the int slot, not the double one.
        QVERIFY(!connect(&slider, SIGNAL(valueChanged(int)), &gauge, SLOT(setTarget(double))));
        QVERIFY(connect(&slider, SIGNAL(valueChanged(int)), &gauge, SLOT(setIntegerTarget(int))));
        slider.setValue(23);
        QCOMPARE(gauge.target(), 23.0);
    }

private:
    // The form's connection, as Designer saves it: the slider's valueChanged(int) to the
    // gauge's setIntegerTarget(int).
    static void CheckSliderDrivesTheTarget(QSlider& slider, const liftview::Gauge& gauge) {
        QCOMPARE(gauge.target(), 185.0);  // the form's own target, not the slider's start
        slider.setValue(170);
        QCOMPARE(gauge.target(), 170.0);
    }

    static void CheckFormProperties(const liftview::Gauge& gauge) {
        QCOMPARE(gauge.minimum(), 150.0);
        QCOMPARE(gauge.maximum(), 200.0);
        QCOMPARE(gauge.unit(), QStringLiteral("ft"));
        QCOMPARE(gauge.caption(), QStringLiteral("Main hook"));
        QCOMPARE(gauge.decimals(), 1);
        QCOMPARE(gauge.isIntroEnabled(), false);
        QCOMPARE(gauge.lowerLimit(), 155.0);
        QVERIFY(std::isnan(gauge.lowerWarning()));
        // What Designer's property editor shows beside the numbers it cannot show as unset.
        QCOMPARE(gauge.property("hasLowerWarning"), QVariant(false));
        QCOMPARE(gauge.property("hasUpperLimit"), QVariant(true));
        QCOMPARE(gauge.upperWarning(), 180.0);
        QCOMPARE(gauge.upperLimit(), 190.0);
        QCOMPARE(gauge.target(), 185.0);
        QCOMPARE(gauge.zone(), liftview::Gauge::Zone::Warning);
        QCOMPARE(gauge.staleAfter(), 5000);
        // Saved by Designer as <enum>liftview::Lost</enum>, the spelling uic writes out.
        QCOMPARE(gauge.readingState(), liftview::Lost);
        const QMetaObject& meta = *gauge.metaObject();
        const QMetaEnum states =
            meta.property(meta.indexOfProperty("readingState")).enumerator();
        QCOMPARE(QByteArray(states.scope()) + "::" + states.valueToKey(gauge.readingState()),
                 QByteArray("liftview::Lost"));
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Fusion with its own palette on every machine: the render tool's frames are drawn on
    // the same button face.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    GaugeConsumerTests tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "gauge_consumer_tests.moc"
