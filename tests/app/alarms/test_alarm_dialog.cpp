// The alarms in the main dialog under the offscreen platform, fed by a real named pipe: the
// demo keeps its dialog, the alarm dialog shows its banner and buttons, keys and buttons
// acknowledge and silence, the flash runs only while something waits, and the dialog's own
// keys keep their meaning.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <fstream>
#include <string>

#include "app/liftview_dlg.h"
#include "res/dialogs.h"
#include "res/resource_ids.h"

namespace {

using app::AlarmState;

// A dialog built without alarm settings has no alarm object at all, so code that calls Alarms()
// must allow for null. The template rectangle is compared as well, which catches room added for
// the banner even when no alarm control is created.
TEST(AlarmDialog, TheDemoWithoutThresholdsKeepsItsDialogAsItWas) {
    CLiftviewDlg demo;
    EXPECT_EQ(demo.Alarms(), nullptr);
    EXPECT_EQ(demo.dialogTemplate().rect, res::MainDialogTemplate().rect);
    for (int id : {res::kAlarmBanner, res::kAcknowledgeButton, res::kSilenceButton})
        EXPECT_EQ(demo.GetDlgItem(id), nullptr) << id;
}

// Each test gets its own pipe and its own dialog, and drives the alarms only by writing heights as
// text, so the whole path from input to banner is used. The members are destroyed in reverse
// order, so dlg goes before the temporary directory that holds its pipe.
class AlarmDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        pipe = (dir.path() + "/heights").toStdString();
        // The pipe must exist before the source opens its path.
        ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
        auto opened = platform::FollowedSource::Open(pipe, true);
        ASSERT_TRUE(opened.source) << opened.error;
        // The gauge and the alarm rules are given their limits separately; the same kLimits go to
        // both, so they judge a height alike.
        dlg.SetGaugeLimits(kLimits);
        dlg.UseLiveInput(std::move(opened.source), false);
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        // Opening a named pipe for writing alone blocks until something has it open for reading,
        // so this comes after the source has been opened.
        writer = open(pipe.c_str(), O_WRONLY);
        ASSERT_GE(writer, 0);
    }
    void TearDown() override {
        // SetUp can stop at a failed ASSERT before the pipe is opened, and writer is then still
        // -1.
        if (writer >= 0) close(writer);
        if (dlg.isVisible()) dlg.done(platform::kIdCancel);
    }

    // The line must carry its own newline. An ASSERT that fails in this helper returns from the
    // helper, not from the test that called it.
    void Send(const char* line) {
        ASSERT_EQ(write(writer, line, std::strlen(line)), ssize_t(std::strlen(line)));
    }
    // Sends a height and waits until the alarms have followed it.
    void SendHeight(double height) {
        // std::to_string writes six decimals, so 35.6 goes out as 35.600000 and reads back as the
        // same double. The exact comparison below relies on that; a height with more decimals
        // would never match.
        Send((std::to_string(height) + "\n").c_str());
        // qWaitFor keeps the event loop turning, which lets the dialog take in the line. Send a
        // height that differs from the last one, or the old reading meets the condition at once.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const auto& reading = dlg.Alarms()->Reading();
                return reading.height == height && reading.state == ReadingState::Live;
            },
            10000));
    }
    AlarmState Of(app::AlarmKind kind) const { return dlg.Alarms()->Tracker().alarms.Of(kind); }
    QString BannerText() const { return dlg.Alarms()->Banner().text(); }
    // Gives null both when the id is absent and when the control is not a push button.
    QPushButton* Button(int id) const { return qobject_cast<QPushButton*>(dlg.GetDlgItem(id)); }

    // Only the upper side is set: 20 is normal, 33 is past the warning at 32, and 37 is past the
    // limit at 36 and so past the warning too.
    static inline const GaugeLimits kLimits{std::nullopt, std::nullopt, 32, 36};
    QTemporaryDir dir;
    std::string pipe;
    int writer = -1;
    // With a hysteresis of 0.5 the warning holds down to 31.5 and the limit down to 35.5.
    CLiftviewDlg dlg{CLiftviewDlg::AlarmSettings{{kLimits, 0.5, false}, false, {}}};
};

TEST_F(AlarmDialogTest, TheBannerAndItsTouchButtonsSitUnderTheLinks) {
    QWidget* banner = dlg.GetDlgItem(res::kAlarmBanner);
    // The control found by its id and the banner the alarms write to must be one and the same
    // widget.
    ASSERT_EQ(banner, &dlg.Alarms()->Banner());
    EXPECT_GT(banner->geometry().top(), dlg.MailLink().geometry().bottom());
    for (int id : {res::kAcknowledgeButton, res::kSilenceButton}) {
        QPushButton* button = Button(id);
        ASSERT_NE(button, nullptr) << id;
        EXPECT_TRUE(button->isVisible());
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);  // Enter stays the dialog's
        EXPECT_GE(button->height(), 40);                // a finger's width
        EXPECT_GT(button->geometry().top(), banner->geometry().bottom());
    }
    EXPECT_TRUE(Button(res::kAcknowledgeButton)->text().contains("F2"));
    EXPECT_TRUE(Button(res::kSilenceButton)->text().contains("F3"));
    EXPECT_EQ(BannerText(), "无报警");
    EXPECT_FALSE(dlg.Alarms()->Flashing());
}

TEST_F(AlarmDialogTest, KeysAcknowledgeAndSilenceAndTheFlashStopsOnceAcknowledged) {
    SendHeight(20);
    EXPECT_FALSE(dlg.Alarms()->Flashing());
    SendHeight(33);
    EXPECT_EQ(Of(app::AlarmKind::Warning), AlarmState::ActiveUnacknowledged);
    EXPECT_TRUE(BannerText().startsWith("警告报警，未确认"));
    EXPECT_TRUE(dlg.Alarms()->Flashing());
    // The phase of the flash is unknown here, so the test notes it and waits for the opposite one.
    const bool lit = dlg.Alarms()->Banner().FlashOn();
    EXPECT_TRUE(QTest::qWaitFor([&] { return dlg.Alarms()->Banner().FlashOn() != lit; }, 5000));

    QTest::keyClick(&dlg, Qt::Key_F3);
    EXPECT_TRUE(dlg.Alarms()->Tracker().alarms.silenced);
    // Silencing changes only the sound: the warning still waits for its acknowledgement.
    EXPECT_EQ(Of(app::AlarmKind::Warning), AlarmState::ActiveUnacknowledged);
    EXPECT_TRUE(BannerText().contains("已消音"));

    SendHeight(37);  // worse: the limit rises, heard again
    EXPECT_FALSE(dlg.Alarms()->Tracker().alarms.silenced);
    EXPECT_TRUE(BannerText().startsWith("超限报警，未确认"));

    // From a focused link too: the link passes the key on.
    QTest::keyClick(&dlg, Qt::Key_Tab);
    // The next key goes to whichever widget has the focus, so the test first makes sure that it is
    // the link.
    ASSERT_EQ(QApplication::focusWidget(), &dlg.WebLink());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_EQ(Of(app::AlarmKind::Limit), AlarmState::ActiveAcknowledged);
    // One F2 acknowledges the limit and the warning together, though the banner names only the
    // limit.
    EXPECT_EQ(Of(app::AlarmKind::Warning), AlarmState::ActiveAcknowledged);
    EXPECT_TRUE(BannerText().startsWith("超限报警，已确认"));
    EXPECT_FALSE(dlg.Alarms()->Flashing());
    // A banner that has stopped flashing rests in its lit phase, not its dark one.
    EXPECT_TRUE(dlg.Alarms()->Banner().FlashOn());

    SendHeight(35.6);  // within the hysteresis: the limit holds
    EXPECT_EQ(Of(app::AlarmKind::Limit), AlarmState::ActiveAcknowledged);
    // Both alarms were acknowledged while active, so they go straight to gone and nothing is
    // latched.
    SendHeight(20);
    EXPECT_EQ(BannerText(), "无报警");
    EXPECT_TRUE(dlg.isVisible());
}

TEST_F(AlarmDialogTest, TheButtonsAcknowledgeAndSilenceALatchedAlarm) {
    // The warning rises and passes before anyone acknowledges it, which leaves it latched for the
    // buttons to act on.
    SendHeight(33);
    SendHeight(20);
    EXPECT_EQ(Of(app::AlarmKind::Warning), AlarmState::ClearedUnacknowledged);
    EXPECT_TRUE(BannerText().startsWith("警告报警，已恢复，未确认"));
    QTest::mouseClick(Button(res::kSilenceButton), Qt::LeftButton);
    EXPECT_TRUE(dlg.Alarms()->Tracker().alarms.silenced);
    QTest::mouseClick(Button(res::kAcknowledgeButton), Qt::LeftButton);
    EXPECT_EQ(Of(app::AlarmKind::Warning), AlarmState::Gone);
    EXPECT_FALSE(dlg.Alarms()->Flashing());
    EXPECT_TRUE(dlg.isVisible());  // a button press never ends the dialog
}

// A source that ends (here a file read without following it) loses the reading; a pipe's
// writer that goes does not, since the next writer goes on.
TEST(AlarmDialog, AnInputThatEndsRaisesTheSensorAlarmAndEnterStillEndsTheDialog) {
    const GaugeLimits limits{std::nullopt, std::nullopt, 32, 36};
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string file = (dir.path() + "/heights").toStdString();
    {
        // The inner scope closes the stream, so the line is in the file before the source opens
        // it.
        std::ofstream heights(file);
        heights << "20\n";
    }
    auto opened = platform::FollowedSource::Open(file, false);
    ASSERT_TRUE(opened.source) << opened.error;
    CLiftviewDlg dlg{CLiftviewDlg::AlarmSettings{{limits, 0.5, false}, false, {}}};
    dlg.SetGaugeLimits(limits);
    dlg.UseLiveInput(std::move(opened.source), false);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return dlg.Alarms()->Tracker().alarms.Of(app::AlarmKind::Sensor) ==
                   AlarmState::ActiveUnacknowledged;
        },
        10000));
    // Losing the input keeps the last height; only the state of the reading changes.
    EXPECT_EQ(dlg.Alarms()->Reading().height, 20);
    EXPECT_TRUE(dlg.Alarms()->Banner().text().startsWith("传感器报警，未确认"));
    dlg.activateWindow();
    // Without an active window there may be no focus widget to send the key to.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), platform::kIdOk);
}

}  // namespace
