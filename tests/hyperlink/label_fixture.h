// A link label attached inside a shown top-level window, with recording services and a
// count of the paint events it receives.
#pragma once

#include <gtest/gtest.h>

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <memory>

#include "hyperlink/link_label.h"
#include "tests/hyperlink/launch_sandbox.h"

class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

class ShownLinkLabel : public ::testing::Test {
protected:
    void SetUp() override {
        LaunchSandbox::UseFakeOpener();
        LaunchSandbox::SetHandlerAvailable(true);
        LaunchSandbox::ClearRecords();
        window = std::make_unique<QWidget>();
        window->setGeometry(100, 100, 400, 200);
        label = new CLinkLabel(window.get());
        label->setGeometry(20, 30, 300, 40);
        QFont big = label->font();
        big.setPixelSize(28);
        big.setBold(true);
        label->setFont(big);
        label->setText(QStringLiteral("Liftview web site"));
        label->AttachToWindow();
        label->SetServices(&services);
        label->installEventFilter(&counter);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        Settle();
    }

    // Lets every pending paint happen, so that the next count starts from quiet.
    void Settle() {
        QTest::qWait(20);
        QCoreApplication::processEvents();
        counter.paints = 0;
    }

    // The cursor position the leave check polls.
    void PutCursor(QPoint labelPoint) { QCursor::setPos(label->mapToGlobal(labelPoint)); }

    // Runs the event loop until the label's pending open has its outcome.
    bool WaitForOutcome() {
        return QTest::qWaitFor([&] { return !label->IsLaunchPending(); }, 40000);
    }

    void Tick() {
        QTimerEvent tick(label->HoverTimerId());
        QCoreApplication::sendEvent(label, &tick);
    }

    // Whether a pixel of the shown label has exactly this colour.
    bool LabelShows(hyperlink::COLORREF c) {
        const QImage image = label->grab().toImage();
        const QRgb wanted = qRgb(platform::RedOf(c), platform::GreenOf(c), platform::BlueOf(c));
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF)) return true;
        return false;
    }

    RecordingLinkServices services;
    PaintCounter counter;
    std::unique_ptr<QWidget> window;
    CLinkLabel* label = nullptr;
};
