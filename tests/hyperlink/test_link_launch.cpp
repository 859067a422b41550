// Opening links for real: spawned processes, a private XDG tree and a fake desktop opener.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTest>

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
        const int result = OpenLink(url, services);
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
            EXPECT_EQ(OpenLink(url, services), kOpenedResult) << c.what << ": " << url.toStdString();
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
                          Case{"0", false, 2}}) {
        if (c.opener)
            LaunchSandbox::UseFakeOpener();
        else
            LaunchSandbox::UseNoOpener();
        LaunchSandbox::SetOpenerMode(QString::fromUtf8(c.mode));
        EXPECT_EQ(OpenLink(QStringLiteral("http://example.test/"), services), c.expected) << c.mode;
    }
    EXPECT_FALSE(LaunchSandbox::HandlerArgs(300));
}

TEST_F(LinkLaunch, AnOpenerStillRunningCountsAsOpenedAndIsReaped) {
    LaunchSandbox::SetOpenerMode(QStringLiteral("sleep"));
    const QStringList before = OurChildren();
    EXPECT_EQ(platform::OpenWithDesktop(QStringLiteral("http://example.test/")).kind,
              platform::DesktopOpenOutcome::Kind::StillRunning);
    EXPECT_EQ(LaunchSandbox::OpenerArgs(2000), QStringList{"http://example.test/"});
    EXPECT_NE(OurChildren(), before);
    // Once it ends nothing of it remains, not even a zombie.
    EXPECT_TRUE(QTest::qWaitFor([&] { return OurChildren() == before; }, 10000))
        << OurChildren().join(QLatin1Char(' ')).toStdString();
}

using LinkLabelLaunch = ShownLinkLabel;

TEST_F(LinkLabelLaunch, AClickOpensTheTargetIntactAndTurnsPurple) {
    LaunchSandbox::UseNoOpener();
    for (const QString& url : kTrickyTargets) {
        LaunchSandbox::ClearRecords();
        label->SetLink(url, QStringLiteral("tip"));
        Settle();
        QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(4, 4));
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
    EXPECT_FALSE(label->IsVisited());
    EXPECT_EQ(services.calls,
              (QStringList{"beep", "box:Liftview|Unable to open hyperlink:\n\nThere is no "
                                   "application associated\nwith the given filename extension."}))
        << services.calls.join(QLatin1Char('#')).toStdString();
    EXPECT_FALSE(LaunchSandbox::HandlerArgs(300));
    EXPECT_TRUE(LabelShows(kNormalLinkColor));
}
