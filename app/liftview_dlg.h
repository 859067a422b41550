// The main dialog (template 102): hosts the hook gauge over the hidden placeholder 1000,
// the web and mail links over the statics 1001 and 1002, and hands the gauge one target of
// its cycle per second once the intro is over. Its window menu carries the About entry.
//
// Beyond the demonstration, set before the dialog runs: the gauge's range, unit and caption,
// and a live source of heights that takes the place of the target cycle. Where alarms can
// rise, the dialog is built taller, with the alarm banner and its buttons under the links.
#pragma once

#include <QColor>
#include <QIcon>
#include <chrono>
#include <memory>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "app/alarms/alarm_panel.h"
#include "app/live_input/live_feed.h"
#include "app/live_input/network_input.h"
#include "app/live_input/reading_feed.h"
#include "app/recorder/recorder.h"
#include "app/recorder/replay_player.h"

#include "gauge/window/hook_gauge.h"
#include "hyperlink/link_label.h"
#include "platform/windows/template_dialog.h"

class QLabel;

namespace platform {
class WindowMenu;
}

class CLiftviewDlg : public platform::TemplateDialog {
    Q_OBJECT
public:
    // What the alarms follow and whether they sound; given only where alarms can rise.
    struct AlarmSettings {
        app::AlarmRules rules;
        bool sound = true;
        app::AlarmOutputs outputs;
    };

    CLiftviewDlg();
    explicit CLiftviewDlg(const AlarmSettings& alarms);
    ~CLiftviewDlg() override;

    // A window-menu command: the About entry (0x0010–0x001F) opens the About box modally;
    // everything else gets the default handling.
    void OnSysCommand(unsigned command, long long lParam);

    // The gauge's range, unit and caption instead of its defaults.
    void SetGaugeModel(double minValue, double maxValue, const QString& unit,
                       const QString& caption);
    // The gauge's thresholds (already checked by the options).
    void SetGaugeLimits(const GaugeLimits& limits);
    // Heights from `source` become the gauge's targets as they come, and the cycle does not
    // run. The gauge waits for the first height, its reading is live after each one and
    // stale after `staleAfter` without one (zero: never); a named pipe's writer that closes
    // changes nothing. When the input ends the dialog ends (as OK) if `endWithInput`;
    // otherwise the reading is lost ("输入已结束"), the hook stays where the last height put
    // it, and stderr says so once.
    void UseLiveInput(std::unique_ptr<platform::FollowedSource> source, bool endWithInput,
                      std::chrono::milliseconds staleAfter = std::chrono::milliseconds(0));
    const app::LiveFeed* LiveInput() const { return liveFeed_.get(); }
    // Heights from an MQTT topic or a Modbus register instead of the cycle. The reading waits
    // for its first height, turns lost with the fault's words whenever the source says the
    // link is gone, and stale after `staleAfter` without a height (zero: never) or at once
    // for a height older than that (its payload's time) or of unknown age (a retained one).
    void UseNetworkInput(const app::NetworkInput& input,
                         std::chrono::milliseconds staleAfter = std::chrono::milliseconds(0));

    // Keeps what the gauge shows in a recording, from now until the window goes: the
    // settings in force, heights as they change, states, zones and alarms. A file that cannot
    // be written shows a notice over the window's foot; the display goes on.
    void UseRecorder(const app::RecordOptions& options, const app::RecordedSettings& settings);
    const app::Recorder* Recording() const { return recorder_.get(); }
    // The notice of a recording that cannot be written; hidden while it can.
    const QLabel* RecordingNotice() const { return recordNotice_; }

    // Shows a recording again instead of a source: the gauge as the recording says it stood,
    // a "回放" mark with the recorded time at the window's foot, the replay's keys.
    void UseReplay(std::unique_ptr<app::ReplayPlayer> player);

    platform::WindowMenu* windowMenu() const { return windowMenu_; }
    const CGauge& Gauge() const { return gauge; }
    const CLinkLabel& WebLink() const { return webLink; }
    const CLinkLabel& MailLink() const { return mailLink; }
    const std::vector<double>& TargetValues() const { return targetValues; }
    // The alarms, where they can rise; nullptr otherwise.
    app::AlarmPanel* Alarms() const { return alarms_.get(); }

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    void OnDestroy() override;
    void DestroyChildren() override;
    void OnTimer(unsigned id) override;
    void OnCommand(int id) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnLiveInputEnded();
    // A new target for the gauge, measured `age` ago or of unknown age (nullopt), which the
    // alarms follow too.
    void SetTarget(double height,
                   std::optional<std::chrono::milliseconds> age = std::chrono::milliseconds(0));
    void FollowAlarms();
    void RecordReading();
    void ShowRecordingStatus();
    // A strip over the window's foot, across its width, for a notice or a mark.
    QLabel* FootStrip(const QString& name, const QColor& background, const QColor& text);
    void ShowReplay();

    QIcon icon;
    CLinkLabel webLink;
    CLinkLabel mailLink;
    CGauge gauge;
    std::vector<double> targetValues;
    platform::WindowMenu* windowMenu_ = nullptr;  // owned by the window
    std::unique_ptr<app::LiveFeed> liveFeed_;      // only with live input
    std::unique_ptr<app::ReadingFeed> readingFeed_;       // only with a network source
    std::unique_ptr<app::NetworkSource> networkSource_;  // posts to readingFeed_
    std::unique_ptr<app::AlarmPanel> alarms_;            // only where alarms can rise
    std::optional<double> lastHeight_;                   // the latest target, for the alarms
    std::string lostReason_;                             // the words of the latest loss
    std::unique_ptr<app::Recorder> recorder_;            // only with --record
    QLabel* recordNotice_ = nullptr;                     // owned by the window
    std::unique_ptr<app::ReplayPlayer> replay_;          // only with --replay
    QLabel* replayMark_ = nullptr;                       // owned by the window
    std::map<std::string, std::string> replaySettings_;  // the settings the gauge has now
    std::optional<std::tuple<std::optional<double>, std::string, std::string>> replayShown_;
    bool endWithInput_ = false;
    QString unit_ = QStringLiteral("m");  // the gauge's unit, for the end-of-input message
};
