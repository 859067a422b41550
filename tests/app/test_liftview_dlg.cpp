// The main dialog under the offscreen platform, with the real gauge and links.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstring>

#include "app/about_dlg.h"
#include "app/dialog_logic.h"
#include "app/liftview_dlg.h"
#include "platform/desktop/maker_identity.h"
#include "platform/windows/window_menu.h"
#include "res/dialogs.h"

namespace {

class LiftviewDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    }
    void TearDown() override {
        if (dlg.isVisible()) dlg.done(platform::kIdCancel);
    }
    QRect Px(const QRect& du) const { return platform::MapDialogRect(du, dlg.baseUnits()); }

    // Runs `trigger`, expecting it to open the About box modally; closes the box with `key`
    // and returns its caption ("" when no About box opened).
    QString OpenAboutWith(const std::function<void()>& trigger, Qt::Key key) {
        QString caption;
        QTimer poll;
        QElapsedTimer waited;
        waited.start();
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* about = qobject_cast<CAboutDlg*>(QApplication::activeModalWidget());
            if (about && about->isVisible()) {
                caption = about->windowTitle();
                aboutOwner = about->parentWidget();
                aboutType = about->windowType();
                aboutModality = about->windowModality();
                QTest::keyClick(about, key);
            } else if (waited.elapsed() > 5000) {
                poll.stop();
            }
        });
        poll.start(10);
        trigger();
        return caption;
    }

    CLiftviewDlg dlg;
    // How the last About box opened by OpenAboutWith was made.
    QWidget* aboutOwner = nullptr;
    Qt::WindowType aboutType = Qt::Widget;
    Qt::WindowModality aboutModality = Qt::NonModal;
};

TEST_F(LiftviewDlgTest, LinksTakeOverTheirStaticsWithTargetsAndTips) {
    struct Case {
        int id;
        const CLinkLabel* link;
        QString text;
        QString target;
        QRect templateRect;
    };
    const Case cases[] = {
        {1001, &dlg.WebLink(), platform::WebHostName(), "http://" + platform::WebHostName(),
         {8, 198, 71, 8}},
        {1002, &dlg.MailLink(), platform::MailAddress(), "mailto:" + platform::MailAddress(),
         {8, 210, 73, 8}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dlg.GetDlgItem(c.id), c.link) << c.id;
        EXPECT_EQ(c.link->parentWidget(), &dlg);
        EXPECT_TRUE(c.link->isVisible());
        EXPECT_TRUE(c.link->IsAttached());
        EXPECT_EQ(c.link->text(), c.text);
        EXPECT_EQ(c.link->LinkTarget(), c.target);
        EXPECT_EQ(c.link->toolTip(), c.text);
        // Fitted to its text from the template's top-left corner.
        EXPECT_EQ(c.link->geometry().topLeft(), Px(c.templateRect).topLeft()) << c.id;
    }
}

TEST_F(LiftviewDlgTest, GaugeCoversTheHiddenPlaceholderAndTheCycleTimerRuns) {
    const QWidget* placeholder = dlg.GetDlgItem(1000);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_FALSE(placeholder->isVisible());
    EXPECT_EQ(dlg.Gauge().parentWidget(), &dlg);
    EXPECT_EQ(dlg.Gauge().geometry(), placeholder->geometry());
    EXPECT_EQ(dlg.Gauge().geometry(), Px({7, 4, 152, 188}));
    EXPECT_EQ(dlg.Gauge().ControlId(), app::kGaugeControlId);
    EXPECT_TRUE(dlg.Gauge().isVisible());
    EXPECT_EQ(dlg.TargetValues(),
              std::vector<double>(app::kTargetCycle.begin(), app::kTargetCycle.end()));
    EXPECT_TRUE(dlg.IsTimerRunning(app::kCycleTimerId));
    EXPECT_EQ(dlg.size(), Px({0, 0, 167, 223}).size());
    EXPECT_EQ(dlg.windowTitle(), "钩子");
    EXPECT_FALSE(dlg.windowIcon().isNull());
}

// The template has no minimise box, so the menu offers none either.
TEST_F(LiftviewDlgTest, WindowMenuOffersCloseAndTheAboutEntry) {
    ASSERT_NE(dlg.windowMenu(), nullptr);
    const auto items = dlg.windowMenu()->Items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].id, platform::kScClose);
    EXPECT_TRUE(items[1].separator);
    EXPECT_EQ(items[2].id, app::kAboutCommand);
    EXPECT_EQ(items[2].text, "关于 Liftview(&A)...");
}

TEST_F(LiftviewDlgTest, AboutCommandsOpenTheAboutBoxModallyWhateverTheLowBits) {
    for (unsigned command : {0x0010u, 0x0013u, 0x001Fu}) {
        const QString caption =
            OpenAboutWith([&] { dlg.OnSysCommand(command, 0); }, Qt::Key_Escape);
        EXPECT_EQ(caption, "关于 Liftview") << std::hex << command;
        EXPECT_TRUE(dlg.isVisible());
    }
}

TEST_F(LiftviewDlgTest, TheMainWindowIsAnApplicationWindowAndAboutItsModalDialog) {
    EXPECT_EQ(dlg.windowType(), Qt::Window);
    EXPECT_EQ(dlg.parentWidget(), nullptr);

    // Run as the program runs it, alone: modal to nothing, while the About box is a modal
    // dialog owned by it.
    dlg.done(platform::kIdCancel);
    CLiftviewDlg main;
    Qt::WindowModality modality = Qt::ApplicationModal;
    QString caption;
    QTimer::singleShot(0, &main, [&] {
        modality = main.windowModality();
        main.activateWindow();
        caption = OpenAboutWith([&] { main.OnSysCommand(app::kAboutCommand, 0); },
                                Qt::Key_Escape);
        main.done(platform::kIdOk);
    });
    EXPECT_EQ(main.DoModal(), platform::kIdOk);
    EXPECT_EQ(modality, Qt::NonModal);
    EXPECT_EQ(caption, "关于 Liftview");
    EXPECT_EQ(aboutOwner, &main);
    EXPECT_EQ(aboutType, Qt::Dialog);
    EXPECT_EQ(aboutModality, Qt::ApplicationModal);
}

TEST(AboutBox, ItsIconIsNamedForReaders) {
    CAboutDlg about;
    int icons = 0;
    for (const QLabel* label : about.findChildren<QLabel*>()) {
        if (label->pixmap().isNull()) continue;
        ++icons;
        EXPECT_EQ(label->accessibleName(), QGuiApplication::applicationDisplayName());
        EXPECT_FALSE(label->accessibleName().isEmpty());
    }
    EXPECT_EQ(icons, 1);
}

TEST_F(LiftviewDlgTest, PixelSizesWithTheInstalledFonts) {
    // Tahoma 9 pt from fonts-wine: base units 7 x 14. A change of font metrics shows here.
    EXPECT_EQ(dlg.size(), QSize(292, 390));
    // The links: the template's rows (y 198 and 210, 8 units = 14 px tall), as wide as
    // their texts in the default build.
    if (platform::WebHostName() == "www.liftview.example") {
        EXPECT_EQ(dlg.WebLink().geometry(), QRect(14, 347, 115, 14));
    }
    if (platform::MailAddress() == "info@liftview.example") {
        EXPECT_EQ(dlg.MailLink().geometry(), QRect(14, 368, 115, 14));
    }
    EXPECT_EQ(dlg.WebLink().height(), 14);
    EXPECT_EQ(dlg.MailLink().height(), 14);
}

TEST_F(LiftviewDlgTest, TabReachesTheLinksInTemplateOrderAndEnterEndsTheDialogBefore) {
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    // No control has a tab stop in the template: no link has the focus at first.
    EXPECT_EQ(QApplication::focusWidget(), &dlg);
    QTest::keyClick(&dlg, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &dlg.WebLink());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &dlg.MailLink());

    // Enter while no control has the focus ends the dialog as OK.
    CLiftviewDlg fresh;
    fresh.show();
    fresh.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fresh));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(fresh.isVisible());
    EXPECT_EQ(fresh.result(), platform::kIdOk);
}

TEST_F(LiftviewDlgTest, ChoosingTheMenuEntryOpensTheAboutBox) {
    const QString caption = OpenAboutWith(
        [&] {
            dlg.windowMenu()->menu().actions().back()->trigger();
            QTest::qWait(100);
        },
        Qt::Key_Return);
    EXPECT_EQ(caption, "关于 Liftview");
}

TEST_F(LiftviewDlgTest, OtherCommandsGetTheDefaultHandling) {
    dlg.OnSysCommand(0x0020, 0);
    dlg.OnSysCommand(0xF120, 0);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_FALSE(dlg.isMinimized());

    dlg.OnSysCommand(platform::kScMinimize, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dlg.isMinimized(); }));
    dlg.showNormal();

    dlg.OnSysCommand(platform::kScClose, 0);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), platform::kIdCancel);
}

TEST_F(LiftviewDlgTest, EndingTheDialogKillsTheTimerAndNoTargetFollows) {
    QTest::keyClick(&dlg, Qt::Key_Return);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), platform::kIdOk);
    EXPECT_FALSE(dlg.IsTimerRunning(app::kCycleTimerId));
}

// A network source takes the place of the cycle: the reading waits for its first height,
// and a broker that refuses the connection (nobody listens on its port) loses it.
TEST(LiftviewDlgNetwork, ARefusedBrokerLosesTheWaitingReadingAndNoCycleRuns) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t size = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    close(listener);  // the port is known and nobody listens on it

    app::MqttInput input;
    input.address.host = "127.0.0.1";
    input.address.port = ntohs(address.sin_port);
    input.address.topic = "crane/hook";
    CLiftviewDlg dlg;
    dlg.UseNetworkInput(input);
    EXPECT_EQ(dlg.Gauge().State(), ReadingState::Waiting);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_FALSE(dlg.IsTimerRunning(app::kCycleTimerId));
    EXPECT_TRUE(QTest::qWaitFor([&] { return dlg.Gauge().State() == ReadingState::Lost; }, 20000));
    dlg.done(platform::kIdCancel);
}

// A named pipe's writer that goes is no lost source (`echo N > PIPE` closes after each
// height): the reading stays live, turns stale with the silence, and is live on the next
// writer's height.
TEST(LiftviewDlgLiveInput, AWriterThatGoesLeavesTheReadingLiveThenStaleNeverLost) {
    QTemporaryDir dir;
    const std::string pipe = (dir.path() + "/heights").toStdString();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    auto opened = platform::FollowedSource::Open(pipe, true);
    ASSERT_TRUE(opened.source) << opened.error;
    CLiftviewDlg dlg;
    dlg.UseLiveInput(std::move(opened.source), false, std::chrono::milliseconds(300));
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    std::vector<ReadingState> states;
    QObject::connect(&dlg.Gauge(), &CGauge::ReadingChanged,
                     [&] { states.push_back(dlg.Gauge().State()); });

    const auto sendAndGo = [&](const char* text) {
        const int writer = open(pipe.c_str(), O_WRONLY);
        ASSERT_GE(writer, 0);
        ASSERT_EQ(write(writer, text, std::strlen(text)), ssize_t(std::strlen(text)));
        close(writer);
    };
    sendAndGo("40\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return dlg.Gauge().State() == ReadingState::Stale; }, 10000));
    EXPECT_EQ(dlg.LiveInput()->LastHeight(), 40);
    EXPECT_EQ(states, (std::vector<ReadingState>{ReadingState::Live, ReadingState::Stale}));
    const int writer = open(pipe.c_str(), O_WRONLY);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(write(writer, "50\n", 3), 3);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dlg.Gauge().State() == ReadingState::Live; }, 10000));
    EXPECT_EQ(dlg.LiveInput()->LastHeight(), 50);
    close(writer);
    dlg.done(platform::kIdCancel);
}

}  // namespace
