// The HookGauge item as a QML author meets it: loaded from the built module by a QML
// engine, shown in a QQuickWindow on the software scene graph, its grab compared pixel for
// pixel with the gauge's own drawing (and the render tool's frame) at device-pixel ratio 1
// and, in a run with QT_SCALE_FACTOR=2, at ratio 2; its properties and signals through
// QML; its accessible face.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "gauge/host/gauge_words.h"
#include "gauge/model/hook_gauge_data.h"
#include "platform/drawing/font.h"
#include "tests/gauge/gauge_frames.h"

namespace {

// The software scene graph, set before the application reads its environment.
const bool kSoftwareSceneGraph = [] {
    qputenv("QT_QUICK_BACKEND", "software");
    return true;
}();

double ScreenRatio() { return QGuiApplication::primaryScreen()->devicePixelRatio(); }

int Differing(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) differing += x.pixel(col, row) != y.pixel(col, row);
    return differing;
}

template <class Condition>
bool Eventually(Condition condition, int ms = 8000) {
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        if (condition()) return true;
        QTest::qWait(20);
    }
    return condition();
}

// A window made from QML text with the built module on the import path.
struct QmlWindow {
    explicit QmlWindow(const QByteArray& qml) {
        engine.addImportPath(QStringLiteral(LIFTVIEW_QML_IMPORT_PATH));
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Liftview\n" + qml, QUrl());
        std::unique_ptr<QObject> object(component.beginCreate(engine.rootContext()));
        if (!object) {
            ADD_FAILURE() << component.errorString().toStdString();
            return;
        }
        window.reset(qobject_cast<QQuickWindow*>(object.release()));
        component.completeCreate();
        gauge = window->findChild<QQuickItem*>(QStringLiteral("gauge"));
        window->show();
    }
    QImage Grab() const { return window->grabWindow(); }

    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    QQuickItem* gauge = nullptr;
};

// The frame the gauge draws for these inputs, as the render tool draws it.
struct Inputs {
    QSize size;
    double ratio;
    double value;
    ReadingState state = ReadingState::Live;
    GaugeLimits limits;
};

Inputs Case(QSize size, double ratio, double value, ReadingState state = ReadingState::Live,
            GaugeLimits limits = {}) {
    return Inputs{size, ratio, value, state, limits};
}

std::string NameOf(const Inputs& in) {
    const char* state = in.state == ReadingState::Lost ? "lost" : "live";
    return std::to_string(in.size.width()) + "x" + std::to_string(in.size.height()) + "_ratio" +
           std::to_string(int(in.ratio)) + "_at" + std::to_string(int(in.value)) + "_" + state +
           (in.limits.Any() ? "_limits" : "");
}

void PrintTo(const Inputs& in, std::ostream* out) { *out << NameOf(in); }

HookGaugeData ModelOf(const Inputs& inputs) {
    HookGaugeData data;
    data.minValue = 0;
    data.maxValue = 40;
    data.value = inputs.value;
    data.unit = QStringLiteral("m");
    data.caption = QStringLiteral("Hook");
    data.state = inputs.state;
    data.limits = inputs.limits;
    data.zone = ZoneOf(inputs.limits, inputs.value);
    // The suite runs in an English locale (or none): the item prints the library's English.
    data.words = liftview::EnglishReadingWords();
    return data;
}

QByteArray GaugeQml(const Inputs& in) {
    auto number = [](std::optional<double> v) {
        return v ? QByteArray::number(*v) : QByteArrayLiteral("NaN");
    };
    const QByteArray state = in.state == ReadingState::Lost ? "HookGauge.Lost" : "HookGauge.Live";
    return "Window { width: " + QByteArray::number(in.size.width()) +
           "; height: " + QByteArray::number(in.size.height()) +
           "\n HookGauge { objectName: 'gauge'; anchors.fill: parent; introEnabled: false;"
           " maximum: 40; unit: 'm'; caption: 'Hook';"
           " lowerLimit: " + number(in.limits.lowerLimit) +
           "; lowerWarning: " + number(in.limits.lowerWarning) +
           "; upperWarning: " + number(in.limits.upperWarning) +
           "; upperLimit: " + number(in.limits.upperLimit) +
           "; target: " + QByteArray::number(in.value) + "; readingState: " + state + " } }";
}

class HookGaugeFrames : public ::testing::TestWithParam<Inputs> {};

TEST_P(HookGaugeFrames, GrabEqualsTheGaugesDrawingPixelForPixel) {
    ASSERT_TRUE(kSoftwareSceneGraph);
    const Inputs& in = GetParam();
    if (ScreenRatio() != in.ratio) GTEST_SKIP() << "drawn in the run at ratio " << in.ratio;
    QmlWindow shown(GaugeQml(in));
    ASSERT_NE(shown.gauge, nullptr);
    const QImage expected = RenderGaugeFrameAt(ModelOf(in), in.size, in.ratio);
    ASSERT_FALSE(expected.isNull());
    const bool same = Eventually([&] { return Differing(shown.Grab(), expected) == 0; });
    EXPECT_TRUE(same)
        << "differing pixels: " << Differing(shown.Grab(), expected) << " of "
        << expected.width() * expected.height() << ", grab "
        << shown.Grab().size().width() << "x" << shown.Grab().size().height();
}

GaugeLimits Limits(double lowerLimit, double upperWarning, double upperLimit) {
    GaugeLimits limits;
    limits.lowerLimit = lowerLimit;
    limits.upperWarning = upperWarning;
    limits.upperLimit = upperLimit;
    return limits;
}

INSTANTIATE_TEST_SUITE_P(
    SizesValuesStatesRatios, HookGaugeFrames,
    ::testing::Values(Case({228, 352}, 1, 28),
                      Case({160, 240}, 1, 34, ReadingState::Lost, Limits(2, 32, 36)),
                      Case({228, 352}, 2, 12),
                      Case({151, 203}, 2, 38, ReadingState::Live, Limits(2, 32, 36))),
    [](const ::testing::TestParamInfo<Inputs>& info) { return NameOf(info.param); });

// Runs a program to its end; its exit status, or -1. Under ThreadSanitizer not through
// QProcess: Qt starts children with a clone that shares the parent's memory until the exec,
// and the sanitizer (told to ignore calls made from Qt's libraries, which are not built with
// it) then keeps ignoring every lock the main thread takes afterwards, so that it reports
// races on data our locks guard; posix_spawn's child runs no instrumented code before its
// exec. Elsewhere QProcess: under AddressSanitizer, LeakSanitizer's scan at exit failed
// ("Tracer caught signal 11") in full runs after a posix_spawn.
int RunTool(const std::vector<std::string>& arguments) {
#if defined(__SANITIZE_THREAD__)
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
#else
    QStringList rest;
    for (std::size_t i = 1; i < arguments.size(); ++i) rest << QString::fromStdString(arguments[i]);
    QProcess tool;
    tool.start(QString::fromStdString(arguments.front()), rest);
    if (!tool.waitForFinished(20000) || tool.exitStatus() != QProcess::NormalExit) return -1;
    return tool.exitCode();
#endif
}

// The render tool's own frame, from the installed-style binary, at ratio 1.
TEST(HookGaugeItem, GrabEqualsTheRenderToolsFrame) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("expected.png"));
    ASSERT_EQ(RunTool({LIFTVIEW_RENDER_TOOL, "gauge", "--value", "37", "--max", "40", "--unit",
                       "m", "--caption", "Hook", "--upper-warning", "32", "--upper-limit", "36",
                       "--words", "en", "--size", "200x300", "-o", file.toStdString()}),
              0);
    const QImage expected(file);
    QmlWindow shown("Window { width: 200; height: 300\n HookGauge { objectName: 'gauge';"
                    " anchors.fill: parent; introEnabled: false; maximum: 40; unit: 'm';"
                    " caption: 'Hook'; upperWarning: 32; upperLimit: 36; target: 37 } }");
    EXPECT_TRUE(Eventually([&] { return Differing(shown.Grab(), expected) == 0; }))
        << "differing pixels: " << Differing(shown.Grab(), expected);
}

// The words of the user's language on the value label: the render tool's English, or, in a
// run with LC_ALL=zh_CN.UTF-8, its Chinese; the description in the same language.
TEST(HookGaugeItem, PaintsTheWordsOfTheUsersLanguage) {
    const bool chinese = QLocale().language() == QLocale::Chinese;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("expected.png"));
    ASSERT_EQ(RunTool({LIFTVIEW_RENDER_TOOL, "gauge", "--value", "37", "--max", "40", "--unit",
                       "m", "--caption", "Hook", "--upper-warning", "32", "--upper-limit", "36",
                       "--state", "waiting", "--words", chinese ? "zh" : "en", "--size", "200x300",
                       "-o", file.toStdString()}),
              0);
    const QImage expected(file);
    QmlWindow shown("Window { width: 200; height: 300\n HookGauge { objectName: 'gauge';"
                    " anchors.fill: parent; introEnabled: false; maximum: 40; unit: 'm';"
                    " caption: 'Hook'; upperWarning: 32; upperLimit: 36; target: 37;"
                    " readingState: HookGauge.Waiting } }");
    EXPECT_TRUE(Eventually([&] { return Differing(shown.Grab(), expected) == 0; }))
        << "differing pixels: " << Differing(shown.Grab(), expected);
    EXPECT_TRUE(shown.gauge->property("description").toString().contains(
        chinese ? QStringLiteral("等待数据") : QStringLiteral("waiting for a value")));
}

// Bindings reach the frames; started comes once, targetReached once per settle.
TEST(HookGaugeItem, BindingsAndSignalsThroughQml) {
    QmlWindow shown(R"(Window {
        width: 228; height: 352
        property real hookHeight: 10
        property int startedCount: 0
        property int reachedCount: 0
        property real reachedAt: -1
        HookGauge {
            objectName: 'gauge'; anchors.fill: parent; maximum: 40; unit: 'm'; caption: 'Hook'
            target: hookHeight
            onStarted: startedCount++
            onTargetReached: (value) => { reachedCount++; reachedAt = value }
        } })");
    QQuickWindow& window = *shown.window;
    auto count = [&](const char* name) { return window.property(name).toInt(); };
    ASSERT_TRUE(Eventually([&] { return count("reachedCount") == 1; }));
    EXPECT_EQ(count("startedCount"), 1);
    EXPECT_TRUE(shown.gauge->property("started").toBool());
    EXPECT_EQ(window.property("reachedAt").toDouble(), 10);

    window.setProperty("hookHeight", 25.0);  // through the binding
    ASSERT_TRUE(Eventually([&] { return count("reachedCount") == 2; }));
    EXPECT_EQ(window.property("reachedAt").toDouble(), 25);
    EXPECT_EQ(shown.gauge->property("value").toDouble(), 25);
    const Inputs in = Case({228, 352}, 1, 25);
    EXPECT_TRUE(Eventually([&] {
        return Differing(shown.Grab(), RenderGaugeFrameAt(ModelOf(in), in.size, 1)) == 0;
    }));
    QTest::qWait(300);  // settled: no second report of the same rest, no second start
    EXPECT_EQ(count("reachedCount"), 2);
    EXPECT_EQ(count("startedCount"), 1);
}

QStringList warnings;
void KeepGaugeWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && QByteArray(context.category) == "liftview.gauge") warnings << text;
}

// The widget's defaults and refusals: neutral texts, an upside-down range refused with a
// reason in the logging category, limits out of order refused, Stale refused.
TEST(HookGaugeItem, DefaultsAndRefusalsAreTheWidgets) {
    QmlWindow shown("Window { width: 100; height: 150\n HookGauge { objectName: 'gauge' } }");
    QQuickItem& gauge = *shown.gauge;
    EXPECT_EQ(gauge.property("unit").toString(), QString());
    EXPECT_EQ(gauge.property("caption").toString(), QString());
    EXPECT_EQ(gauge.property("minimum").toDouble(), 0);
    EXPECT_EQ(gauge.property("maximum").toDouble(), 100);
    EXPECT_EQ(gauge.property("decimals").toInt(), 0);
    EXPECT_FALSE(gauge.property("introEnabled").toBool());  // the program's alone
    EXPECT_TRUE(std::isnan(gauge.property("upperLimit").toDouble()));
    EXPECT_EQ(gauge.property("readingState").toInt(), 1);  // Live
    EXPECT_EQ(gauge.property("zone").toInt(), 0);          // Normal

    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(KeepGaugeWarnings);
    QMetaObject::invokeMethod(&gauge, "setRange", Q_ARG(double, 5), Q_ARG(double, 1));
    bool taken = true;
    QMetaObject::invokeMethod(&gauge, "setLimits", Q_RETURN_ARG(bool, taken), Q_ARG(double, 9),
                              Q_ARG(double, 2), Q_ARG(double, 30), Q_ARG(double, 35));
    gauge.setProperty("readingState", 2);  // Stale: the stale time's to say
    gauge.setProperty("decimals", 9);
    qInstallMessageHandler(previous);
    EXPECT_EQ(gauge.property("minimum").toDouble(), 0);
    EXPECT_EQ(gauge.property("maximum").toDouble(), 100);
    EXPECT_FALSE(taken);
    EXPECT_TRUE(std::isnan(gauge.property("lowerLimit").toDouble()));
    EXPECT_EQ(gauge.property("readingState").toInt(), 1);
    EXPECT_EQ(gauge.property("decimals").toInt(), 6);
    ASSERT_EQ(warnings.size(), 3) << warnings.join('\n').toStdString();
    EXPECT_TRUE(warnings[0].contains("minimum must not lie above the maximum"));

    // Limits set one by one; the zone follows the target.
    gauge.setProperty("upperWarning", 30.0);
    gauge.setProperty("target", 31.0);
    EXPECT_EQ(gauge.property("zone").toInt(), 1);  // Warning
}

// Limits and range bound to one condition, declared in every order and toggled both ways:
// the properties equal their bindings each time (a threshold given one at a time moves the
// ones it would put out of order, as QSlider's ends do, so no intermediate set is refused).
TEST(HookGaugeItem, BindingsToTheLimitsAndTheRangeHoldInAnyOrderOfDeclaration) {
    const char* const names[] = {"lowerLimit", "lowerWarning", "upperWarning", "upperLimit"};
    const double quiet[] = {2, 4, 32, 36};
    const double alarm[] = {6, 8, 38, 39};
    std::array<int, 4> order{0, 1, 2, 3};
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral(LIFTVIEW_QML_IMPORT_PATH));
    do {
        for (bool rangeFirst : {false, true}) {
            QByteArray bindings;
            const QByteArray range = "minimum: alarm ? 50 : 0; maximum: alarm ? 60 : 40; ";
            if (rangeFirst) bindings += range;
            for (int index : order)
                bindings += QByteArray(names[index]) + ": alarm ? " +
                            QByteArray::number(alarm[index]) + " : " +
                            QByteArray::number(quiet[index]) + "; ";
            if (!rangeFirst) bindings += range;
            SCOPED_TRACE(bindings.toStdString());
            QQmlComponent component(&engine);
            component.setData("import QtQuick\nimport Liftview\nHookGauge { property bool alarm: "
                              "false; introEnabled: false; " + bindings + "}",
                              QUrl());
            std::unique_ptr<QObject> gauge(component.create());
            ASSERT_TRUE(gauge) << component.errorString().toStdString();
            for (bool on : {false, true, false, true}) {
                gauge->setProperty("alarm", on);
                for (int i = 0; i < 4; ++i)
                    EXPECT_EQ(gauge->property(names[i]).toDouble(), on ? alarm[i] : quiet[i])
                        << names[i] << (on ? " with the alarm" : " without it");
                EXPECT_EQ(gauge->property("minimum").toDouble(), on ? 50 : 0);
                EXPECT_EQ(gauge->property("maximum").toDouble(), on ? 60 : 40);
            }
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

// The module's version is the library's.
TEST(HookGaugeItem, TheModulesVersionIsTheLibrarys) {
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral(LIFTVIEW_QML_IMPORT_PATH));
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Liftview 2.0\nHookGauge { readingState: "
                      "HookGauge.Lost }",
                      QUrl());
    std::unique_ptr<QObject> gauge(component.create());
    ASSERT_TRUE(gauge) << component.errorString().toStdString();
    EXPECT_EQ(gauge->property("readingState").toInt(), 3);  // Lost
}

// Out-of-range enum values are refused, and refusals speak the API's words.
TEST(HookGaugeItem, RefusesWhatIsNoReadingStateAndNamesThresholdsAsTheApiDoes) {
    QmlWindow shown("Window { width: 100; height: 150\n HookGauge { objectName: 'gauge' } }");
    QQuickItem& gauge = *shown.gauge;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(KeepGaugeWarnings);
    gauge.setProperty("readingState", 99);
    bool taken = true;
    QMetaObject::invokeMethod(&gauge, "setLimits", Q_RETURN_ARG(bool, taken), Q_ARG(double, 1),
                              Q_ARG(double, 2), Q_ARG(double, 40), Q_ARG(double, 35));
    qInstallMessageHandler(previous);
    EXPECT_EQ(gauge.property("readingState").toInt(), 1);  // Live, as it was
    EXPECT_FALSE(taken);
    ASSERT_EQ(warnings.size(), 2) << warnings.join('\n').toStdString();
    EXPECT_TRUE(warnings[0].contains("not a reading state")) << warnings[0].toStdString();
    EXPECT_TRUE(warnings[1].contains("upperWarning must not lie above upperLimit"))
        << warnings[1].toStdString();
    EXPECT_FALSE(warnings[1].contains("--")) << warnings[1].toStdString();
}

// The colours follow the window's palette: background and text of the frames.
TEST(HookGaugeItem, FramesFollowTheWindowsPalette) {
    QmlWindow shown(R"(Window {
        width: 200; height: 300
        palette.window: '#202020'; palette.windowText: '#f0f0f0'
        HookGauge { objectName: 'gauge'; anchors.fill: parent; introEnabled: false;
                    maximum: 40; unit: 'm'; caption: 'Hook'; target: 20 } })");
    const Inputs in = Case({200, 300}, 1, 20);
    HookGaugeData data = ModelOf(in);
    data.backgroundColor = 0xFF202020;
    data.textColor = 0xFFF0F0F0;
    EXPECT_TRUE(Eventually(
        [&] { return Differing(shown.Grab(), RenderGaugeFrameAt(data, in.size, 1)) == 0; }));

    // A text colour that would not read on the background is replaced by one that does.
    QObject* palette = shown.window->property("palette").value<QObject*>();
    ASSERT_NE(palette, nullptr);
    palette->setProperty("windowText", QColor("#303030"));
    data.textColor = 0xFFFFFFFF;
    EXPECT_TRUE(Eventually(
        [&] { return Differing(shown.Grab(), RenderGaugeFrameAt(data, in.size, 1)) == 0; }));
}

// Disabled, the item draws in its palette's disabled colours, faint text and all; the
// labels take the size and slant of a font the host gives the window.
TEST(HookGaugeItem, DisabledLookAndTheHostsFont) {
    QmlWindow shown(R"(Window {
        width: 200; height: 300
        palette.disabled.window: '#d8d8d8'; palette.disabled.windowText: '#909090'
        HookGauge { objectName: 'gauge'; anchors.fill: parent; introEnabled: false;
                    maximum: 40; unit: 'm'; caption: 'Hook'; target: 20 } })");
    const Inputs in = Case({200, 300}, 1, 20);
    const HookGaugeData enabled = ModelOf(in);
    ASSERT_TRUE(Eventually([&] { return shown.gauge->property("value").toDouble() == 20; }));
    const QImage enabledFrame = shown.Grab();
    shown.gauge->setEnabled(false);
    HookGaugeData disabled = enabled;
    disabled.backgroundColor = 0xFFD8D8D8;
    disabled.textColor = 0xFF909090;  // as given: no readable substitute for a disabled gauge
    EXPECT_TRUE(Eventually(
        [&] { return Differing(shown.Grab(), RenderGaugeFrameAt(disabled, in.size, 1)) == 0; }));
    shown.gauge->setEnabled(true);
    EXPECT_TRUE(Eventually([&] { return Differing(shown.Grab(), enabledFrame) == 0; }));

    const QFont original = QGuiApplication::font();
    QFont font = original;
    font.setPixelSize(20);
    font.setItalic(true);
    QGuiApplication::setFont(font);
    HookGaugeData lettered = enabled;
    lettered.fontFace = QStringLiteral("Tahoma");
    QFont tahoma = font;
    tahoma.setFamily(lettered.fontFace);
    lettered.labelStyle.cellHeight = platform::CellHeightOf(tahoma);
    lettered.labelStyle.italic = true;
    EXPECT_TRUE(Eventually(
        [&] { return Differing(shown.Grab(), RenderGaugeFrameAt(lettered, in.size, 1)) == 0; }));
    EXPECT_GT(Differing(shown.Grab(), enabledFrame), 50);
    QGuiApplication::setFont(original);
    EXPECT_TRUE(Eventually([&] { return Differing(shown.Grab(), enabledFrame) == 0; }));
}

// An Accessible name or description the host declares stays over the caption and the
// reading.
TEST(HookGaugeItem, TheHostsOwnAccessibleTextsStay) {
    QmlWindow shown(R"(Window {
        width: 200; height: 300
        HookGauge { objectName: 'gauge'; anchors.fill: parent; introEnabled: false;
                    maximum: 40; unit: 'm'; caption: 'Hook'; target: 31;
                    Accessible.name: 'Crane 7, main hook'
                    Accessible.description: 'Height of the main hook' } })");
    ASSERT_NE(shown.gauge, nullptr);
    shown.gauge->setProperty("caption", QStringLiteral("Main hook"));
    shown.gauge->setProperty("target", 12.0);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(shown.gauge);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Crane 7, main hook"));
    EXPECT_EQ(face->text(QAccessible::Description), QStringLiteral("Height of the main hook"));
}

// Assistive technology meets a progress bar in the window's tree, named by the caption,
// described with state and zone, with a value.
TEST(HookGaugeItem, IsAProgressBarWithAValueToScreenReaders) {
    QmlWindow shown(R"(Window {
        width: 200; height: 300
        HookGauge { objectName: 'gauge'; anchors.fill: parent; introEnabled: false;
                    maximum: 40; unit: 'm'; caption: 'Hook'; upperWarning: 30; target: 31 } })");
    ASSERT_TRUE(Eventually([&] { return shown.gauge->property("value").toDouble() == 31; }));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(shown.gauge);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::ProgressBar);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Hook"));
    EXPECT_EQ(face->text(QAccessible::Description), QStringLiteral("31 m, live, warning zone"));
    QAccessibleValueInterface* value = face->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toDouble(), 31);
    EXPECT_EQ(value->maximumValue().toDouble(), 40);

    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(shown.window.get());
    ASSERT_NE(window, nullptr);
    bool inTree = false;
    for (int i = 0; i < window->childCount(); ++i)
        inTree = inTree || (window->child(i) && window->child(i)->object() == shown.gauge);
    EXPECT_TRUE(inTree);
}

}  // namespace
