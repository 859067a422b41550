// A main window with one Liftview gauge beside a slider that sets its target.
//
//   liftview-embed-example                  opens the window
//   liftview-embed-example --snapshot FILE  also saves the gauge's picture to FILE once the
//                                           hook rests on the slider's height, prints the gauge's
//                                           size ("W H") and quits
#include <QApplication>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QSlider>
#include <cstdio>
#include <cstring>

#include <liftview/gauge.h>

int main(int argc, char** argv) {
    QApplication app(argc, argv);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Liftview gauge in a program of its own"));
    auto* central = new QWidget(&window);
    auto* layout = new QHBoxLayout(central);

    auto* gauge = new liftview::Gauge(central);
    gauge->setRange(0, 40);
    gauge->setUnit(QStringLiteral("m"));
    gauge->setCaption(QStringLiteral("Hook"));
    layout->addWidget(gauge, 1);

    auto* slider = new QSlider(Qt::Vertical, central);
    slider->setRange(0, 40);
    layout->addWidget(slider);
    QObject::connect(slider, &QSlider::valueChanged, gauge, &liftview::Gauge::setTarget);
    slider->setValue(28);

    window.setCentralWidget(central);
    window.resize(340, 400);
    window.show();

    const char* snapshot = argc == 3 && std::strcmp(argv[1], "--snapshot") == 0 ? argv[2] : nullptr;
    if (snapshot) {
        // The picture is taken once the hook rests on the slider's height.
        QObject::connect(gauge, &liftview::Gauge::targetReached, &app, [&](double value) {
            if (value != slider->value()) return;
            gauge->grab().save(QString::fromLocal8Bit(snapshot));
            std::printf("%d %d\n", gauge->width(), gauge->height());
            app.quit();
        });
    }
    return app.exec();
}
