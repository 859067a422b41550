// The station's window: one HoistView per hoist side by side, each taking an equal share of
// the width and the whole height, so the gauges fill whatever the screen is; under them a
// row with the buttons of the keys (acknowledge, silence, theme).
//
// Keys (the window's, whichever gauge has the focus):
//   F6            switches day and night (as the button does)
//   F2 / F3       acknowledges / silences every hoist's alarms
//   Ctrl+Shift+Q  ends the station; Escape never does, so a cab panel is not left on its
//                 desktop by a stray key. Windowed, the close box ends it too.
// Full screen: no frame, and the pointer is hidden once it has been still for kPointerIdle.
// UI thread.
#pragma once

#include <QBasicTimer>
#include <QPushButton>
#include <QWidget>
#include <chrono>
#include <memory>
#include <vector>

#include "app/station/hoist_view.h"
#include "app/station/station_options.h"

namespace app {

class StationWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kPointerIdle{3000};

    struct Settings {
        QString title;
        Theme theme = Theme::Day;
        bool fullscreen = false;
    };

    StationWindow(const Settings& settings, std::vector<HoistRun> hoists);
    ~StationWindow() override;

    // Shows the window (full screen or at its natural size) and starts every hoist.
    void Open();

    const std::vector<std::unique_ptr<HoistView>>& Hoists() const { return hoists_; }
    // The running network sources: hoists on one MQTT broker share one.
    std::size_t SourceCount() const { return sources_.size(); }
    // What is shown now (never auto).
    Theme ShownTheme() const { return shown_; }
    void SwitchTheme();
    bool PointerHidden() const { return pointerHidden_; }

signals:
    // The station has been asked to end (the key combination, the close box, a hoist's end).
    void EndRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void ApplyTheme(Theme shown);
    void ShowPointer();

    Settings settings_;
    Theme shown_ = Theme::Day;
    std::vector<std::unique_ptr<HoistView>> hoists_;
    // Declared after the hoists, so they go first: the feeds they post to are the hoists'.
    std::vector<std::unique_ptr<NetworkSource>> sources_;
    QPushButton* themeButton_ = nullptr;  // owned by the window
    QBasicTimer pointerTimer_;  // runs only after a movement, until the pointer hides
    bool pointerHidden_ = false;
    bool ending_ = false;
};

}  // namespace app
