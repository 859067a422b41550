#include "app/liftview_app.h"

#include "app/init_graphics.h"
#include "app/liftview_dlg.h"
#include "liftview/build_constants.h"
#include "res/icons.h"
#include "res/resource_ids.h"

CLiftviewApp::CLiftviewApp(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Liftview"));
    setApplicationVersion(QString::fromLatin1(liftview::build::kVersionText));
    setDesktopFileName(QString::fromLatin1(liftview::build::kAppId));
    setWindowIcon(res::LoadAppIcon(res::kMainIcon));
}

bool CLiftviewApp::InitInstance() {
    // Qt needs no common-control, framework or control-container set-up of its own.
    app::theGraphics.Start();
    setOrganizationName(QString::fromUtf16(kOrganizationName));

    CLiftviewDlg dlg;
    if (const auto& model = settings_.model)
        dlg.SetGaugeModel(model->minValue, model->maxValue, QString::fromStdString(model->unit),
                          QString::fromStdString(model->caption));
    dlg.SetGaugeLimits(settings_.limits);
    if (settings_.input)
        dlg.UseLiveInput(std::move(settings_.input), settings_.exitAtEof, settings_.staleAfter);
    mainWindow_ = &dlg;
    dlg.DoModal();
    mainWindow_ = nullptr;
    return false;
}

int CLiftviewApp::ExitInstance() {
    app::theGraphics.Stop();
    return 0;
}
