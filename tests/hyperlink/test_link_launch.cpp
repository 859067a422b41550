// Opening links for real: spawned processes, a private XDG tree and a fake desktop opener.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

#include "hyperlink/link_launch.h"
#include "platform/desktop/desktop_open.h"
#include "tests/hyperlink/label_fixture.h"

using namespace hyperlink;

namespace {

// Children of this process that still exist, running or not yet reaped.
QStringList OurChildren() {
    QStringList children;
    const QString self = QString::number(getpid());
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/") + pid + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly)) continue;
        const QString line = QString::fromUtf8(stat.readAll());
        // pid (comm) state ppid ...; comm may hold blanks, so read after the last ')'.
        const QStringList rest = line.mid(line.lastIndexOf(QLatin1Char(')')) + 2).split(QLatin1Char(' '));
        if (rest.size() > 1 && rest[1] == self) children.append(pid + QLatin1Char(':') + rest[0]);
    }
    return children;
}

const QString kTrickyTargets[] = {
    QStringLiteral("http://example.test/a b c"),
    QStringLiteral("http://example.test/?q=\"x\"&y='z'"),
    QStringLiteral("http://example.test/;touch pwned;"),
    QStringLiteral("$(touch pwned) `touch pwned` ${PATH}"),
    QStringLiteral("-leading --help"),
    QStringLiteral("--version"),
};

}  // namespace

class LinkLaunch : public ::testing::Test {
protected:
    void SetUp() override {
        LaunchSandbox::UseFakeOpener();
        LaunchSandbox::SetHandlerAvailable(true);
        LaunchSandbox::ClearRecords();
    }
    RecordingLinkServices services;
};

TEST_F(LinkLaunch, TheDesktopOpenerGetsTheUrlAsItsOnlyArgument) {
    LaunchSandbox::SetOpenerMode(QStringLiteral("0"));
    for (const QString& url : kTrickyTargets) {
        LaunchSandbox::ClearRecords();
        const int result = OpenLinkAndWait(url, services);
        if (url.startsWith(QLatin1Char('-'))) {
            // Never offered to xdg-open, which would read it as an option; the handler
            // takes it instead.
            EXPECT_FALSE(LaunchSandbox::OpenerArgs()) << url.toStdString();
            EXPECT_EQ(LaunchSandbox::HandlerArgs(), (QStringList{"--new-window", url}));
        } else {
            EXPECT_EQ(LaunchSandbox::OpenerArgs(), QStringList{url}) << url.toStdString();
            EXPECT_FALSE(LaunchSandbox::HandlerArgs(200)) << url.toStdString();
        }
        EXPECT_EQ(result, kOpenedResult) << url.toStdString();
    }
    EXPECT_FALSE(QFile::exists(QStringLiteral("pwned")));
    EXPECT_TRUE(services.calls.isEmpty());
}

TEST_F(LinkLaunch, AFailingOpenerFallsBackToTheWebHandler) {
    struct Case {
        const char* what;
        bool opener;
        const char* mode;
    };
    const Case cases[] = {
        {"opener exits 3", true, "3"},
        {"opener exits 4", true, "4"},
        {"opener exits 2", true, "2"},
        {"no opener in PATH", false, "0"},
    };
    for (const Case& c : cases) {
        if (c.opener)
            LaunchSandbox::UseFakeOpener();
        else
            LaunchSandbox::UseNoOpener();
        LaunchSandbox::SetOpenerMode(QString::fromUtf8(c.mode));
        for (const QString& url : kTrickyTargets) {
            LaunchSandbox::ClearRecords();
            EXPECT_EQ(OpenLinkAndWait(url, services), kOpenedResult)
                << c.what << ": " << url.toStdString();
            // The quoted placeholder of the entry is cut with the switch after it.
            EXPECT_EQ(LaunchSandbox::HandlerArgs(), (QStringList{"--new-window", url}))
                << c.what << ": " << url.toStdString();
        }
    }
}

TEST_F(LinkLaunch, WithoutAHandlerTheOpenersCodeIsReported) {
    LaunchSandbox::SetHandlerAvailable(false);
    struct Case {
        const char* mode;
        bool opener;
        int expected;
    };
    for (const Case& c : {Case{"3", true, 31}, Case{"4", true, 27}, Case{"1", true, 2},
                          Case{"slow3", true, 31}, Case{"0", false, 2}}) {
        if (c.opener)
            LaunchSandbox::UseFakeOpener();
        else
            LaunchSandbox::UseNoOpener();
        LaunchSandbox::SetOpenerMode(QString::fromUtf8(c.mode));
        EXPECT_EQ(OpenLinkAndWait(QStringLiteral("http://example.test/"), services), c.expected)
            << c.mode;
    }
    EXPECT_FALSE(LaunchSandbox::HandlerArgs(300));
}

TEST_F(LinkLaunch, TheOpenersEndDecidesWhenItComes) {
    using Kind = platform::DesktopOpenOutcome::Kind;
    struct Case {
        const char* mode;
        std::chrono::milliseconds wait;
        Kind kind;
        int value;
    };
    // A slow failure is a failure, a slow success a success; only an opener that outlives
    // the wait counts as still running, and it is reaped once it ends.
    const Case cases[] = {
        {"slow3", std::chrono::seconds(30), Kind::Exited, 3},
        {"slow0", std::chrono::seconds(30), Kind::Exited, 0},
        {"slow3", std::chrono::milliseconds(200), Kind::StillRunning, 0},
    };
    for (const Case& c : cases) {
        LaunchSandbox::ClearRecords();
        LaunchSandbox::SetOpenerMode(QString::fromUtf8(c.mode));
        const QStringList before = OurChildren();
        QObject context;
        std::optional<platform::DesktopOpenOutcome> outcome;
        platform::OpenWithDesktop(
            QStringLiteral("http://example.test/"), &context,
            [&](const platform::DesktopOpenOutcome& o) { outcome = o; }, c.wait);
        // Nothing is reported from inside the call, even for an opener that ends at once.
        EXPECT_FALSE(outcome) << c.mode;
        ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 40000)) << c.mode;
        EXPECT_EQ(outcome->kind, c.kind) << c.mode;
        EXPECT_EQ(outcome->value, c.value) << c.mode;
        EXPECT_EQ(LaunchSandbox::OpenerArgs(2000), QStringList{"http://example.test/"});
        // Once it ends nothing of it remains, not even a zombie, and nothing more is reported.
        EXPECT_TRUE(QTest::qWaitFor([&] { return OurChildren() == before; }, 10000))
            << OurChildren().join(QLatin1Char(' ')).toStdString();
        const auto first = outcome->kind;
        QTest::qWait(50);
        EXPECT_EQ(outcome->kind, first);
    }
}

TEST_F(LinkLaunch, NoOutcomeReachesAContextThatIsGone) {
    LaunchSandbox::SetOpenerMode(QStringLiteral("slow3"));
    bool reported = false;
    {
        QObject context;
        OpenLink(QStringLiteral("http://example.test/"), services, &context,
                 [&](int) { reported = true; });
    }
    ASSERT_TRUE(LaunchSandbox::OpenerArgs(5000));
    // The opener ends about a second after it started; the fallback would follow it.
    QTest::qWait(1500);
    EXPECT_FALSE(reported);
    EXPECT_FALSE(LaunchSandbox::HandlerArgs(0));
}

using LinkLabelLaunch = ShownLinkLabel;

TEST_F(LinkLabelLaunch, AClickOpensTheTargetIntactAndTurnsPurple) {
    LaunchSandbox::UseNoOpener();
    for (const QString& url : kTrickyTargets) {
        LaunchSandbox::ClearRecords();
        label->SetLink(url, QStringLiteral("tip"));
        Settle();
        QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(4, 4));
        ASSERT_TRUE(WaitForOutcome());
        EXPECT_EQ(LaunchSandbox::HandlerArgs(), (QStringList{"--new-window", url}))
            << url.toStdString();
        EXPECT_TRUE(label->IsVisited());
        EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0; }));
        EXPECT_TRUE(LabelShows(kVisitedLinkColor));
        EXPECT_FALSE(LabelShows(kNormalLinkColor));
    }
    EXPECT_TRUE(services.calls.isEmpty());

    // A second click that fails clears visited, beeps, then explains in the box.
    LaunchSandbox::UseFakeOpener();
    LaunchSandbox::SetOpenerMode(QStringLiteral("3"));
    LaunchSandbox::SetHandlerAvailable(false);
    LaunchSandbox::ClearRecords();
    label->SetLink(QStringLiteral("http://example.test/"), QStringLiteral("tip"));
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(4, 4));
    ASSERT_TRUE(WaitForOutcome());
    EXPECT_FALSE(label->IsVisited());
    EXPECT_EQ(services.calls,
              (QStringList{"beep", "box:Liftview|Unable to open hyperlink:\n\nThere is no "
                                   "application associated\nwith the given filename extension."}))
        << services.calls.join(QLatin1Char('#')).toStdString();
    EXPECT_FALSE(LaunchSandbox::HandlerArgs(300));
    EXPECT_TRUE(LabelShows(kNormalLinkColor));
}

TEST_F(LinkLabelLaunch, ASlowFailingOpenerFallsBackAndTheWindowStaysResponsive) {
    LaunchSandbox::SetOpenerMode(QStringLiteral("slow3"));
    label->SetLink(QStringLiteral("http://example.test/a b"), QStringLiteral("tip"));
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(4, 4));
    // The click came back before the opener could answer...
    EXPECT_TRUE(label->IsLaunchPending());
    EXPECT_FALSE(label->IsVisited());
    // ...and the window goes on handling events while it runs.
    bool handled = false;
    QTimer::singleShot(0, label, [&] { handled = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return handled; }));
    EXPECT_TRUE(label->IsLaunchPending());
    EXPECT_FALSE(LaunchSandbox::HandlerArgs(0));

    ASSERT_TRUE(WaitForOutcome());
    EXPECT_EQ(LaunchSandbox::HandlerArgs(),
              (QStringList{"--new-window", "http://example.test/a b"}));
    EXPECT_TRUE(label->IsVisited());
    EXPECT_TRUE(services.calls.isEmpty()) << services.calls.join(QLatin1Char('#')).toStdString();
    EXPECT_EQ(LaunchSandbox::OpenerStarts(), 1);
}

TEST_F(LinkLabelLaunch, ASlowSucceedingOpenerMarksVisitedWithoutFallback) {
    LaunchSandbox::SetOpenerMode(QStringLiteral("slow0"));
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_TRUE(label->IsLaunchPending());
    ASSERT_TRUE(WaitForOutcome());
    EXPECT_TRUE(label->IsVisited());
    EXPECT_TRUE(LabelShows(kVisitedLinkColor));
    EXPECT_FALSE(LaunchSandbox::HandlerArgs(300));
    EXPECT_TRUE(services.calls.isEmpty());
}

TEST_F(LinkLabelLaunch, ADoubleClickOrClicksWhileOpeningOpenOnce) {
    struct Case {
        const char* what;
        const char* mode;
        std::function<void()> clicks;
    };
    const QPoint at(4, 4);
    // The second press of a double-click as the platform delivers it: a press, then the
    // double-click event, then the release.
    const auto secondPress = [&] {
        QTest::mousePress(label, Qt::LeftButton, {}, at);
        QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(at),
                                label->mapToGlobal(QPointF(at)), Qt::LeftButton, Qt::LeftButton,
                                Qt::NoModifier);
        QCoreApplication::sendEvent(label, &doubleClick);
        QTest::mouseRelease(label, Qt::LeftButton, {}, at);
    };
    const Case cases[] = {
        {"double-click on a slow opener", "slow0",
         [&] {
             QTest::mouseClick(label, Qt::LeftButton, {}, at);
             secondPress();
         }},
        {"three clicks on a slow opener", "slow0",
         [&] {
             for (int i = 0; i < 3; ++i) QTest::mouseClick(label, Qt::LeftButton, {}, at);
         }},
        // The first open is already over when the second press of the double-click comes.
        {"double-click on a fast opener", "0",
         [&] {
             QTest::mouseClick(label, Qt::LeftButton, {}, at);
             ASSERT_TRUE(WaitForOutcome());
             secondPress();
         }},
    };
    for (const Case& c : cases) {
        LaunchSandbox::ClearRecords();
        LaunchSandbox::SetOpenerMode(QString::fromUtf8(c.mode));
        c.clicks();
        ASSERT_TRUE(WaitForOutcome()) << c.what;
        // Time for a second opener to have started, had one been asked for.
        QTest::qWait(300);
        EXPECT_EQ(LaunchSandbox::OpenerStarts(), 1) << c.what;
        EXPECT_FALSE(label->IsLaunchPending()) << c.what;
        EXPECT_TRUE(label->IsVisited()) << c.what;
    }
    // A later single click opens again.
    LaunchSandbox::ClearRecords();
    QTest::mouseClick(label, Qt::LeftButton, {}, at);
    ASSERT_TRUE(WaitForOutcome());
    EXPECT_EQ(LaunchSandbox::OpenerStarts(), 1);
}
