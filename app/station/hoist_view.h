// One hoist of a station: its gauge (the program's CGauge, captioned with the hoist's name),
// its own source of heights and its own alarms with their banner under the gauge. Nothing
// of one hoist reaches another: each has its feed, its reading's state and its stale clock.
//
// Heights, range and limits reach the gauge in the unit the hoist is shown in; the alarms
// follow them in the source's own unit, as their outputs report them. UI thread.
#pragma once

#include <QWidget>
#include <chrono>
#include <memory>
#include <optional>

#include "app/alarms/alarm_options.h"
#include "app/alarms/alarm_panel.h"
#include "app/live_input/live_feed.h"
#include "app/live_input/network_input.h"
#include "app/live_input/reading_feed.h"
#include "app/recorder/recorder.h"
#include "app/station/length_units.h"
#include "gauge/window/hook_gauge.h"
#include "options/gauge_model_options.h"

class QLabel;

namespace app {

// A hoist ready to run: its checked settings and its source, opened where it is a file.
struct HoistRun {
    options::GaugeModelOptions model;  // in the source's unit
    GaugeLimits limits;                // in the source's unit
    std::optional<int> decimals;
    // The unit shown, where it differs from the source's (then "m" or "ft").
    std::optional<LengthUnit> shownUnits;
    std::unique_ptr<platform::FollowedSource> input;
    bool exitAtEof = false;
    std::optional<NetworkInput> network;
    std::chrono::milliseconds staleAfter{0};
    AlarmOptions alarms;
    bool alarmsCanRise = false;
    std::optional<RecordOptions> record;
};

// The colours a hoist's gauge and banner are drawn in.
struct HoistLook {
    QColor background;
    QColor text;
};

class HoistView : public QWidget {
    Q_OBJECT
public:
    HoistView(HoistRun run, QWidget* parent);
    // Stops the source and the gauge's worker before anything they use goes away.
    ~HoistView() override;

    // Creates the gauge at the view's size and starts a file or pipe. Once. A network
    // source is the station's (it may share a connection): it posts to NetworkFeed().
    void Start();
    // Stops a file or pipe; the gauge keeps its last frame.
    void Stop();

    // The hoist's network input and the feed its source posts to; null without one.
    const NetworkInput* Network() const { return run_.network ? &*run_.network : nullptr; }
    ReadingFeed* NetworkFeed() const { return readingFeed_.get(); }

    void SetLook(const HoistLook& look);

    const CGauge& Gauge() const { return gauge_; }
    AlarmPanel* Alarms() const { return alarms_.get(); }
    // The factor from the source's unit to the shown one (1 without conversion).
    double ShownPerSource() const { return shownPerSource_; }

signals:
    // The source of a hoist run with exitAtEof has ended.
    void InputEnded();

private:
    void UseLiveInput();
    void UseNetworkInput();
    void OnLiveInputEnded();
    // A height in the source's unit, measured `age` ago or of unknown age (nullopt).
    void SetTarget(double height, std::optional<std::chrono::milliseconds> age);
    void FollowAlarms();
    double Shown(double height) const;
    void RecordReading();

    HoistRun run_;
    double shownPerSource_ = 1;
    QString shownUnit_;
    CGauge gauge_;
    std::unique_ptr<AlarmPanel> alarms_;       // only where alarms can rise
    std::unique_ptr<LiveFeed> liveFeed_;       // a file or pipe
    std::unique_ptr<ReadingFeed> readingFeed_;  // a network source's
    std::optional<double> lastHeight_;  // in the source's unit, for the alarms
    std::string lostReason_;            // the words of the latest loss
    std::unique_ptr<Recorder> recorder_;  // with record
    QLabel* recordNotice_ = nullptr;      // owned by the view; shown while it cannot write
    bool started_ = false;
};

}  // namespace app
