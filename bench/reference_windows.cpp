// Windows that the benchmarks of the real program measure beside it, on the same display:
//   liftview_bench_windows label        an idle window with a plain QLabel: the floor
//   liftview_bench_windows repaint      a trivial widget of the gauge's size that repaints a
//                                       prepared image every 30 ms: what the cheapest
//                                       continuously animated widget costs
//   liftview_bench_windows gauges [N]   N library gauges (default 50) in one window, each
//                                       given one target: settled once the hooks arrive
//   liftview_bench_windows gauge        one library gauge of the program's size at 37
//   liftview_bench_windows quick        the same as a HookGauge in a QQuickView (the QML
//                                       module from the build folder)
//   liftview_bench_windows moving-gauges [N]   N library gauges (default 100), each given a
//                                       new target every second (25 and 75 in turn: eased
//                                       moves of about half a second), no intro
//   liftview_bench_windows moving-quick [N]    the same as HookGauges in a QQuickView
//   liftview_bench_windows moving-bars [N]     the reference: N Qt Quick Controls ProgressBars
//                                       whose value animates (NumberAnimation, 500 ms) to
//                                       a new value every second
// Each runs until it is ended (a signal, or the window closed).
#include <QApplication>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QQmlEngine>
#include <QQuickView>
#include <QQmlComponent>
#include <QQuickItem>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "liftview/gauge.h"

namespace {

constexpr QSize kGaugeSize(228, 352);

class RepaintingWidget : public QWidget {
public:
    RepaintingWidget() : image_(kGaugeSize, QImage::Format_ARGB32_Premultiplied) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFixedSize(kGaugeSize);
        // Prepared once: every paint only copies it.
        image_.fill(Qt::white);
        QPainter painter(&image_);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(0x3a, 0x6e, 0xa5));
        painter.drawRoundedRect(QRectF(80, 20, 68, 300), 12, 12);
        painter.end();
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { update(); });
        timer_.start(30);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, image_);
    }

private:
    QImage image_;
    QTimer timer_;
};

int Usage() {
    std::fputs("usage: liftview_bench_windows label | repaint | gauges [N] | gauge | quick |\n"
               "       moving-gauges [N] | moving-quick [N] | moving-bars [N]\n",
               stderr);
    return 2;
}

constexpr int kGridColumns = 10;

// `count` library gauges in a grid of kGridColumns columns filling `window`.
QList<liftview::Gauge*> AddGaugeGrid(QWidget& window, int count) {
    auto* layout = new QGridLayout(&window);
    layout->setSpacing(2);
    QList<liftview::Gauge*> gauges;
    for (int i = 0; i < count; ++i) {
        auto* gauge = new liftview::Gauge(&window);
        layout->addWidget(gauge, i / kGridColumns, i % kGridColumns);
        gauges.append(gauge);
    }
    return gauges;
}

// N items in a grid of ten columns, each with the property `target` flipping between 25 and
// 75 every second, all at once, in a QQuickView.
QString MovingItemsQml(const QString& import, const QString& item, int count) {
    return QStringLiteral(
               "import QtQuick\n%1\n"
               "Grid {\n"
               "  id: grid; columns: 10; spacing: 2\n"
               "  property bool high: false\n"
               "  Timer { interval: 1000; running: true; repeat: true; "
               "onTriggered: grid.high = !grid.high }\n"
               "  Repeater { model: %2; %3 }\n"
               "}\n")
        .arg(import)
        .arg(count)
        .arg(item);
}

int RunQuick(QApplication& app, const QString& qml) {
    QQuickView view;
    view.engine()->addImportPath(QStringLiteral(LIFTVIEW_QML_IMPORT_PATH));
    QQmlComponent component(view.engine());
    component.setData(qml.toUtf8(), QUrl());
    auto* root = qobject_cast<QQuickItem*>(component.create());
    if (!root) {
        std::fputs(qPrintable(component.errorString()), stderr);
        return 1;
    }
    view.setContent(QUrl(), &component, root);
    view.setResizeMode(QQuickView::SizeViewToRootObject);
    view.setTitle(QStringLiteral("liftview bench moving"));
    view.show();
    return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) return Usage();
    const std::string mode = argv[1];

    if (mode == "quick") {
        QQuickView view;
        view.engine()->addImportPath(QStringLiteral(LIFTVIEW_QML_IMPORT_PATH));
        view.setSource(QUrl::fromLocalFile(QStringLiteral(LIFTVIEW_SETTLED_HOOK_GAUGE)));
        if (view.status() != QQuickView::Ready) return 1;
        view.setTitle(QStringLiteral("liftview bench quick"));
        view.show();
        return app.exec();
    }
    if (mode == "moving-quick" || mode == "moving-bars") {
        const int count = argc > 2 ? std::atoi(argv[2]) : 100;
        if (count < 1) return Usage();
        if (mode == "moving-quick")
            return RunQuick(app, MovingItemsQml(QStringLiteral("import Liftview"),
                                                QStringLiteral("HookGauge { width: 60; height: 100; "
                                                               "introEnabled: false; "
                                                               "target: grid.high ? 75 : 25 }"),
                                                count));
        return RunQuick(app, MovingItemsQml(QStringLiteral("import QtQuick.Controls"),
                                            QStringLiteral("ProgressBar { width: 60; height: 100; "
                                                           "from: 0; to: 100; "
                                                           "value: grid.high ? 75 : 25; "
                                                           "Behavior on value { NumberAnimation "
                                                           "{ duration: 500 } } }"),
                                            count));
    }
    QWidget window;
    window.setWindowTitle(QStringLiteral("liftview bench ") + QString::fromStdString(mode));
    if (mode == "label") {
        auto* layout = new QGridLayout(&window);
        layout->addWidget(new QLabel(QStringLiteral("Idle"), &window), 0, 0);
    } else if (mode == "repaint") {
        auto* layout = new QGridLayout(&window);
        layout->addWidget(new RepaintingWidget, 0, 0);
    } else if (mode == "gauges") {
        const int count = argc > 2 ? std::atoi(argv[2]) : 50;
        if (count < 1) return Usage();
        const QList<liftview::Gauge*> gauges = AddGaugeGrid(window, count);
        for (int i = 0; i < count; ++i) {
            gauges[i]->setMinimumSize(60, 100);
            gauges[i]->setTarget(10 + (i * 37) % 80);  // approached once the intro is over
        }
        window.resize(kGridColumns * 90, ((count + kGridColumns - 1) / kGridColumns) * 140);
    } else if (mode == "moving-gauges") {
        const int count = argc > 2 ? std::atoi(argv[2]) : 100;
        if (count < 1) return Usage();
        const QList<liftview::Gauge*> gauges = AddGaugeGrid(window, count);
        for (liftview::Gauge* gauge : gauges) {
            gauge->setIntroEnabled(false);
            gauge->setFixedSize(60, 100);
            gauge->setTarget(25);
        }
        auto* flip = new QTimer(&window);
        QObject::connect(flip, &QTimer::timeout, &window, [gauges, high = false]() mutable {
            high = !high;
            for (liftview::Gauge* gauge : gauges) gauge->setTarget(high ? 75 : 25);
        });
        flip->start(1000);
    } else if (mode == "gauge") {
        auto* layout = new QGridLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* gauge = new liftview::Gauge(&window);
        gauge->setFixedSize(kGaugeSize);
        gauge->setTarget(37);
        layout->addWidget(gauge, 0, 0);
    } else {
        return Usage();
    }
    window.show();
    return app.exec();
}
