// The application object. main() constructs it, runs InitInstance (graphics start, the main
// dialog run modally) and then ExitInstance (graphics stop), and returns the latter's result.
#pragma once

#include <QApplication>
#include <chrono>
#include <memory>
#include <optional>

#include "app/alarms/alarm_options.h"
#include "app/live_input/network_input.h"
#include "app/recorder/record_options.h"
#include "app/recorder/replay_player.h"
#include "gauge/model/reading.h"
#include "options/gauge_model_options.h"
#include "platform/files/followed_source.h"

class QWidget;

// What the command line asks beyond the demonstration; nothing set runs the demo.
struct RunSettings {
    std::optional<options::GaugeModelOptions> model;
    std::unique_ptr<platform::FollowedSource> input;  // already open
    bool exitAtEof = false;
    std::optional<app::NetworkInput> network;  // an MQTT topic or a Modbus register instead
    GaugeLimits limits;
    std::chrono::milliseconds staleAfter{0};  // of the input's reading; zero never
    app::AlarmOptions alarms;
    std::optional<app::RecordOptions> record;
    std::unique_ptr<app::ReplayPlayer> replay;  // a recording shown again, already read
};

class CLiftviewApp : public QApplication {
    Q_OBJECT
public:
    CLiftviewApp(int& argc, char** argv);

    // What the next InitInstance hands its dialog.
    void UseSettings(RunSettings settings) { settings_ = std::move(settings); }

    // Runs the program's one dialog to its end. Always false: no event loop follows.
    bool InitInstance();
    // Stops graphics; the process's exit code (0).
    int ExitInstance();

    // The running main dialog; nullptr when none runs.
    QWidget* MainWindow() const { return mainWindow_; }

private:
    // A request to end the program (a signal): the open boxes and the main window are closed.
    void EndOnRequest();

    QWidget* mainWindow_ = nullptr;
    RunSettings settings_;
};

// Where the framework would keep per-user settings; the program itself stores nothing.
inline constexpr const char16_t* kOrganizationName = u"应用程序向导生成的本地应用程序";
