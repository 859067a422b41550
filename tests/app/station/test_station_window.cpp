// The station's window with real named pipes as its hoists' sources: each hoist's reading
// on its own, heights shown in feet, the theme switched by key and button, the keys that do
// and do not end the station, the pointer hidden when still in full screen.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <variant>

#include "app/alarms/alarm_set.h"
#include "app/station/hoist_start.h"
#include "app/station/site_file.h"
#include "app/station/station_theme.h"
#include "app/station/station_window.h"

namespace {

// Runs the station's window in-process and feeds it heights through FIFOs. Open turns a site text
// into a running station: it puts fresh pipe paths in place of the PIPE_ marks, reads the text,
// prepares a run for each hoist, hands the runs to the window, shows it and then opens the writing
// ends. Send and Gauge take the same hoist index, and writers follow the order of the pipes, so
// the first hoist must name PIPE_a and the second PIPE_b. A test calls Open first, then sends a
// line and waits for the gauge, since heights arrive through the event loop.
class StationWindowTest : public ::testing::Test {
protected:
    // A station of the hoists `hoists` (TOML [[hoist]] tables whose input is PIPE_a, PIPE_b
    // ...), each pipe made in a fresh folder.
    void Open(const std::string& site, bool fullscreen = false) {
        ASSERT_TRUE(dir.isValid());
        std::string text = site;
        for (const char* name : {"a", "b"}) {
            const std::string pipe = (dir.path() + "/" + name).toStdString();
            ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
            const std::string mark = std::string("PIPE_") + name;
            // The search starts from the front again after each replacement, so a mark used twice
            // is replaced twice. It ends because the path put in does not hold the mark itself.
            for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark))
                text.replace(at, mark.size(), pipe);
            pipes.push_back(pipe);
        }
        const app::SiteRead read = app::ReadSiteText(text, "test.toml", {});
        // The streamed message is evaluated only when the assertion fails, so std::get<SiteError>
        // is not reached, and cannot throw, when the text was read well.
        ASSERT_TRUE(std::holds_alternative<app::SiteConfig>(read))
            << std::get<app::SiteError>(read).Text();
        const app::SiteConfig& config = std::get<app::SiteConfig>(read);
        std::vector<app::HoistRun> runs;
        for (const app::HoistConfig& hoist : config.hoists) {
            auto run = app::PrepareHoist(hoist, nullptr, false);
            ASSERT_TRUE(std::holds_alternative<app::HoistRun>(run))
                << std::get<app::SiteError>(run).Text();
            runs.push_back(std::move(std::get<app::HoistRun>(run)));
        }
        window = std::make_unique<app::StationWindow>(
            app::StationWindow::Settings{QString::fromStdString(config.title), config.theme,
                                         fullscreen},
            std::move(runs));
        window->Open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Counts hoists, not pipes: both pipes are made even for a site of one hoist, and opening
        // the one that nobody reads would block the test.
        for (std::size_t i = 0; i < window->Hoists().size(); ++i) {
            // Opening a FIFO for writing waits until it has a reader. That is why this comes after
            // the hoists are prepared and the window is open; earlier it would hang.
            writers.push_back(open(pipes[i].c_str(), O_WRONLY));
            ASSERT_GE(writers.back(), 0);
        }
    }
    void TearDown() override {
        // The window goes before the writers close, so no gauge sees its pipe lose the writer
        // while the station still runs.
        window.reset();
        for (int writer : writers) close(writer);
    }
    void Send(std::size_t hoist, const std::string& line) {
        // A pipe may take fewer bytes than asked, so the full count is checked. The caller
        // supplies the newline that ends a height.
        ASSERT_EQ(write(writers[hoist], line.data(), line.size()), ssize_t(line.size()));
    }
    const CGauge& Gauge(std::size_t hoist) const { return window->Hoists()[hoist]->Gauge(); }

    // Declared first and so destroyed last: the folder with the pipes outlives the window that
    // reads them.
    QTemporaryDir dir;
    std::vector<std::string> pipes;
    std::vector<int> writers;
    std::unique_ptr<app::StationWindow> window;
};

constexpr const char* kTwoHoists = R"([[hoist]]
name = "Main"
input = "PIPE_a"
max = 60
stale-after = 0.4

[[hoist]]
name = "Aux"
input = "PIPE_b"
max = 40
stale-after = 0.4
)";

TEST_F(StationWindowTest, OneHoistsSilenceTurnsOnlyItsOwnGaugeStale) {
    Open(kTwoHoists);
    ASSERT_EQ(window->Hoists().size(), 2u);
    EXPECT_EQ(Gauge(0).State(), ReadingState::Waiting);
    EXPECT_EQ(Gauge(1).State(), ReadingState::Waiting);
    // Side by side, equal shares.
    EXPECT_LT(Gauge(0).mapTo(window.get(), QPoint()).x(), Gauge(1).mapTo(window.get(), QPoint()).x());
    EXPECT_EQ(Gauge(0).width(), Gauge(1).width());

    Send(0, "20\n");
    Send(1, "10\n");
    // Both must be live before Aux falls silent; otherwise a gauge still waiting for its first
    // height could not turn stale.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return Gauge(0).State() == ReadingState::Live && Gauge(1).State() == ReadingState::Live;
    }));
    // Main goes on every 100 ms; Aux falls silent.
    for (int i = 0; i < 12; ++i) {
        Send(0, std::to_string(21 + i) + "\n");
        QTest::qWait(100);
        EXPECT_EQ(Gauge(0).State(), ReadingState::Live) << i;
    }
    // Twelve rounds of 100 ms make at least 1.2 s without a height for Aux, three times its limit.
    // Main's heights, 21 to 32, stay well below its maximum of 60.
    EXPECT_EQ(Gauge(1).State(), ReadingState::Stale);
    EXPECT_EQ(Gauge(0).Zone(), ReadingZone::Normal);
}

TEST_F(StationWindowTest, TheGaugesFillTheWindowAtAnySize) {
    Open(kTwoHoists);
    // What is not gauge (margins, the banners, the button row) keeps its size: every pixel
    // the window gains goes to the gauges, shared evenly.
    std::optional<QSize> rest;
    for (const QSize size : {QSize(800, 480), QSize(1024, 600), QSize(1920, 1080)}) {
        window->resize(size);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->size() == size; }));
        // The window's new size can be in place before its layout has run, so the gauges get a
        // moment to follow.
        QTest::qWait(50);
        // An odd number of pixels cannot be split evenly, hence the tolerance of one.
        EXPECT_LE(std::abs(Gauge(0).width() - Gauge(1).width()), 1) << size.width();
        EXPECT_EQ(Gauge(0).height(), Gauge(1).height());
        // The gauges stand side by side: both widths are taken off, but just one height.
        const QSize left(size.width() - Gauge(0).width() - Gauge(1).width(),
                         size.height() - Gauge(0).height());
        // Empty on the first round, which sets the measure for the later sizes.
        if (rest) {
            EXPECT_EQ(left, *rest) << size.width() << "x" << size.height();
        }
        rest = left;
        // Even on the smallest cab panel the gauges take most of it.
        EXPECT_GE(Gauge(0).height() * 4, size.height() * 3) << size.height();
    }
}

TEST_F(StationWindowTest, FeetAreTheViewOnly) {
    // The limits are round numbers in feet: 30.48 m is 100 ft and 27.432 m is 90 ft. Aux sets its
    // own unit, which must win over the station's.
    Open(R"([station]
units = "ft"

[[hoist]]
name = "Main"
input = "PIPE_a"
max = 30.48
upper-limit = 27.432
decimals = 1

[[hoist]]
name = "Aux"
input = "PIPE_b"
max = 40
units = "m"
)");
    const CGauge& main = Gauge(0);
    EXPECT_EQ(window->Hoists()[0]->ShownPerSource(), app::ConvertLength(1, app::LengthUnit::Metre,
                                                                        app::LengthUnit::Foot));
    Send(0, "3.048\n");
    Send(1, "3.048\n");
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return main.AccessibleValue() == QStringLiteral("10.0 ft") &&
               Gauge(1).AccessibleValue() == QStringLiteral("3 m");
    }, 10000)) << main.AccessibleValue().toStdString() << " / "
               << Gauge(1).AccessibleValue().toStdString();
    // 30.48 / 0.3048 need not come out as exactly 100 in binary, so the comparison allows a few
    // units in the last place.
    EXPECT_DOUBLE_EQ(main.Reading().maximum, 100.0);
    // 28 m is past the 27.432 m limit: 91.9 ft against 90 ft on the gauge, and the alarms,
    // which follow metres, agree.
    Send(0, "28\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return main.Zone() == ReadingZone::Limit; }));
    app::AlarmPanel* alarms = window->Hoists()[0]->Alarms();
    ASSERT_NE(alarms, nullptr);
    // Still 28, not 91.9: converting the alarm's height as well would compare feet with a limit in
    // metres.
    EXPECT_EQ(alarms->Reading().height, std::optional<double>(28));
    // Without an unacknowledged alarm here, the check after the click would pass and prove
    // nothing.
    ASSERT_TRUE(app::AnyUnacknowledged(alarms->Tracker().alarms));

    // The panel's button acknowledges as F2 does, without a keyboard.
    QPushButton* acknowledge = nullptr;
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->text().contains(QStringLiteral("F2"))) acknowledge = button;
    ASSERT_NE(acknowledge, nullptr);
    acknowledge->click();
    EXPECT_FALSE(app::AnyUnacknowledged(alarms->Tracker().alarms));
}

TEST_F(StationWindowTest, F6AndTheButtonSwitchDayAndNight) {
    Open(kTwoHoists);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(window->ShownTheme(), app::Theme::Day);
    EXPECT_EQ(window->palette().color(QPalette::Window), app::LookOf(app::Theme::Day).background);
    QTest::keyClick(window.get(), Qt::Key_F6);
    EXPECT_EQ(window->ShownTheme(), app::Theme::Night);
    EXPECT_EQ(window->palette().color(QPalette::Window),
              app::LookOf(app::Theme::Night).background);
    QPushButton* themeButton = nullptr;
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->text().contains(QStringLiteral("F6"))) themeButton = button;
    ASSERT_NE(themeButton, nullptr);
    EXPECT_EQ(themeButton->text(), QStringLiteral("日间 (F6)"));  // what it turns the station into
    themeButton->click();
    EXPECT_EQ(window->ShownTheme(), app::Theme::Day);
    EXPECT_EQ(themeButton->text(), QStringLiteral("夜间 (F6)"));
}

TEST_F(StationWindowTest, EscapeNeverEndsTheStationCtrlShiftQDoes) {
    Open(kTwoHoists, true);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_TRUE(window->isFullScreen());
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    // The spy must exist before the first key, since it counts just the signals sent after it was
    // made.
    QSignalSpy ends(window.get(), &app::StationWindow::EndRequested);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier);
    QTest::keyClick(window.get(), Qt::Key_Q);
    EXPECT_EQ(ends.count(), 0);
    EXPECT_TRUE(window->isVisible());
    QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(ends.count(), 1);
}

TEST_F(StationWindowTest, FullScreenHidesThePointerWhileItIsStill) {
    Open(kTwoHoists, true);
    EXPECT_FALSE(window->PointerHidden());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->PointerHidden(); },
                                int(app::StationWindow::kPointerIdle.count()) + 2000));
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
    QTest::mouseMove(window.get(), QPoint(100, 100));
    EXPECT_FALSE(window->PointerHidden());
    // Override cursors form a stack for the whole application. A null pointer shows that each one
    // set was also taken back; one left over would keep the pointer blank in later tests.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
