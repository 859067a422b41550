// A real Mosquitto broker for the tests, on a free port of the loopback, started by the test
// (QProcess) and killed at its end.
#pragma once

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "tests/support/free_port.h"

class MosquittoBroker {
public:
    static constexpr int kPatienceMs = 20000;

    explicit MosquittoBroker(const QTemporaryDir& dir) : port_(FreePort()) {
        const QString config = dir.filePath("broker.conf");
        QFile file(config);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // Started as root, the broker would become the user "mosquitto" otherwise.
        file.write(QString("listener %1 127.0.0.1\nallow_anonymous true\npersistence false\n"
                           "user %2\n")
                       .arg(port_)
                       .arg(QString::fromLocal8Bit(getpwuid(getuid())->pw_name))
                       .toUtf8());
        file.close();
        process_.setProgram("mosquitto");
        process_.setArguments({"-c", config});
        Start();
    }
    ~MosquittoBroker() { Kill(); }
    // Starts it afresh, remembering nothing (no persistence): retained messages are gone.
    void Start() {
        process_.start();
        EXPECT_TRUE(process_.waitForStarted());
        QElapsedTimer waited;
        waited.start();
        while (!Retained("liftview/probe") && waited.elapsed() < kPatienceMs) QTest::qWait(50);
    }
    void Kill() {
        process_.kill();
        process_.waitForFinished();
    }
    // The message retained on `topic`: empty when there is none; nothing when the broker
    // did not answer.
    std::optional<QByteArray> Retained(const QString& topic) const {
        QProcess sub;
        sub.start("mosquitto_sub", {"-h", "127.0.0.1", "-p", QString::number(port_), "-t", topic,
                                    "-C", "1", "-W", "1"});
        if (!sub.waitForFinished(kPatienceMs)) return std::nullopt;
        // mosquitto_sub ends with 27 when its wait (-W) ran out with nothing retained.
        if (sub.exitCode() != 0 && sub.exitCode() != 27) return std::nullopt;
        return sub.readAllStandardOutput().trimmed();
    }
    // Publishes each of `lines` as a message on `topic` with QoS 1, all from one client as
    // fast as it can; true when every one was taken.
    bool PublishLines(const QString& topic, const QStringList& lines) const {
        QProcess pub;
        pub.start("mosquitto_pub", {"-h", "127.0.0.1", "-p", QString::number(port_), "-q", "1",
                                    "-t", topic, "-l"});
        if (!pub.waitForStarted(kPatienceMs)) return false;
        pub.write((lines.join('\n') + '\n').toUtf8());
        pub.closeWriteChannel();
        return pub.waitForFinished(kPatienceMs) && pub.exitCode() == 0;
    }
    int Port() const { return port_; }

private:
    int port_;
    QProcess process_;
};
