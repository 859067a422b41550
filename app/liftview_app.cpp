#include "app/liftview_app.h"

#include <QPixmapCache>

#include "app/alarms/alarm_tracker.h"
#include "app/error_output.h"
#include "app/init_graphics.h"
#include "app/liftview_dlg.h"
#include "app/program_options.h"
#include "liftview/build_constants.h"
#include "platform/process/termination_requests.h"
#include "res/icons.h"
#include "res/resource_ids.h"

CLiftviewApp::CLiftviewApp(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Liftview"));
    setApplicationVersion(QString::fromLatin1(liftview::build::kVersionText));
    setDesktopFileName(QString::fromLatin1(liftview::build::kAppId));
    setWindowIcon(res::LoadAppIcon(res::kMainIcon));
    // Qt's pixmap cache sweeps itself 30 s after its first entry (the window icon, the
    // style's button faces): a wake-up of a window at rest. What it would keep is a few
    // small pixmaps, cheap to make again on the rare paint that needs them.
    QPixmapCache::setCacheLimit(0);
}

bool CLiftviewApp::InitInstance() {
    // Qt needs no common-control, framework or control-container set-up of its own.
    app::theGraphics.Start();
    setOrganizationName(QString::fromUtf16(kOrganizationName));

    // The demo without thresholds can raise no alarm: its dialog stays as it always was.
    std::unique_ptr<CLiftviewDlg> dialog;
    if (app::AlarmsCanRise(settings_.limits, settings_.input || settings_.network)) {
        CLiftviewDlg::AlarmSettings alarms;
        alarms.rules = {settings_.limits, settings_.alarms.hysteresis,
                        settings_.alarms.staleIsAlarm};
        alarms.sound = settings_.alarms.sound;
        alarms.outputs = {settings_.alarms.topic, settings_.alarms.onAlarm};
        dialog = std::make_unique<CLiftviewDlg>(alarms);
    } else {
        dialog = std::make_unique<CLiftviewDlg>();
    }
    CLiftviewDlg& dlg = *dialog;
    // Asked to end by a signal: as the close box ends the program.
    platform::TerminationRequests endRequests([this] { EndOnRequest(); });
    if (const auto& model = settings_.model)
        dlg.SetGaugeModel(model->minValue, model->maxValue, QString::fromStdString(model->unit),
                          QString::fromStdString(model->caption));
    dlg.SetGaugeLimits(settings_.limits);
    if (settings_.input)
        dlg.UseLiveInput(std::move(settings_.input), settings_.exitAtEof, settings_.staleAfter);
    if (settings_.network) dlg.UseNetworkInput(*settings_.network, settings_.staleAfter);
    if (settings_.replay) dlg.UseReplay(std::move(settings_.replay));
    if (settings_.record) dlg.UseRecorder(*settings_.record,
                        app::SettingsInForce(settings_.model.value_or(app::DefaultGaugeModel()),
                                             settings_.limits, settings_.staleAfter,
                                             settings_.alarms.hysteresis));
    mainWindow_ = &dlg;
    dlg.DoModal();
    mainWindow_ = nullptr;
    return false;
}

void CLiftviewApp::EndOnRequest() {
    if (!mainWindow_) return;
    // Boxes open over the main window first: its loop runs beneath theirs.
    for (QWidget* top : topLevelWidgets()) {
        auto* box = qobject_cast<QDialog*>(top);
        if (box && box != mainWindow_ && box->isVisible()) box->reject();
    }
    mainWindow_->close();
}

int CLiftviewApp::ExitInstance() {
    app::FlushReports();
    app::theGraphics.Stop();
    return 0;
}
