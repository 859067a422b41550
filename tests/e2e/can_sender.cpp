// A crane's CAN traffic for the end-to-end tests: frames read from standard input, one a
// line, sent on a CAN interface through Qt's CAN plugins (virtualcan in the tests).
//   usage: can_sender PLUGIN INTERFACE
//   ID HEX          sends a standard frame (ID in hex, payload in hex)
//   ID HEX x        sends an extended frame
// Prints "ready" once the bus is joined and "sent" after each frame.
#include <QCanBus>
#include <QCanBusDevice>
#include <QCanBusFrame>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: can_sender PLUGIN INTERFACE\n");
        return 2;
    }
    QString error;
    std::unique_ptr<QCanBusDevice> device(
        QCanBus::instance()->createDevice(argv[1], argv[2], &error));
    if (!device || !device->connectDevice()) {
        std::fprintf(stderr, "can_sender: %s\n",
                     qPrintable(device ? device->errorString() : error));
        return 1;
    }
    QObject::connect(device.get(), &QCanBusDevice::stateChanged, &app,
                     [&](QCanBusDevice::CanBusDeviceState state) {
                         if (state == QCanBusDevice::ConnectedState) {
                             std::printf("ready\n");
                             std::fflush(stdout);
                         }
                     });
    if (device->state() == QCanBusDevice::ConnectedState) {
        std::printf("ready\n");
        std::fflush(stdout);
    }
    std::string pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[4096];
        const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            app.quit();
            return;
        }
        pending.append(buffer, std::size_t(got));
        for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            const QStringList words =
                QString::fromStdString(pending.substr(0, end)).split(' ', Qt::SkipEmptyParts);
            pending.erase(0, end + 1);
            if (words.size() < 2) continue;
            QCanBusFrame frame(words[0].toUInt(nullptr, 16), QByteArray::fromHex(words[1].toLatin1()));
            frame.setExtendedFrameFormat(words.size() > 2 && words[2] == "x");
            device->writeFrame(frame);
            std::printf("sent\n");
            std::fflush(stdout);
        }
    });
    return app.exec();
}
