#include "app/station/station_run.h"

#include <cstdio>
#include <cstdlib>

#include "app/error_output.h"
#include "app/init_graphics.h"
#include "app/liftview_app.h"
#include "app/mqtt_password.h"
#include "app/program_options.h"
#include "app/station/hoist_start.h"
#include "app/station/site_file.h"
#include "app/station/station_window.h"
#include "options/usage_error.h"
#include "platform/process/termination_requests.h"
#include "platform/windows/x11_pixel_transfer.h"

namespace app {
namespace {

int TellFault(const SiteError& error, bool withUsage) {
    std::fprintf(stderr, "liftview: %s\n%s", error.Text().c_str(),
                 withUsage ? ProgramUsage().c_str() : "");
    return options::kUsageExitCode;
}

}  // namespace

int RunStation(const StationCommandLine& line, char** argv, bool standardInputClosed) {
    const SiteRead read =
        line.config ? ReadSiteFile(*line.config, line) : StationFromCommandLine(line);
    if (const auto* error = std::get_if<SiteError>(&read))
        return TellFault(*error, error->place.file.empty());
    const SiteConfig& site = std::get<SiteConfig>(read);

    std::vector<HoistRun> hoists;
    for (const HoistConfig& hoist : site.hoists) {
        auto prepared = PrepareHoist(hoist, std::getenv(kMqttPasswordVariable), standardInputClosed);
        if (const auto* error = std::get_if<SiteError>(&prepared)) return TellFault(*error, false);
        hoists.push_back(std::move(std::get<HoistRun>(prepared)));
    }

    platform::ChooseX11PixelTransfer(std::getenv(platform::kX11SharedMemoryVariable));
    const RoutedQtMessages qtMessages;
    // Qt sees only the program name, as in the one-gauge program.
    static int qtArgc = 1;
    CLiftviewApp application(qtArgc, argv);
    theGraphics.Start();
    int result = 0;
    {
        StationWindow window({QString::fromStdString(site.title), site.theme, site.fullscreen},
                             std::move(hoists));
        QObject::connect(&window, &StationWindow::EndRequested, &application,
                         &QApplication::quit, Qt::QueuedConnection);
        // Asked to end by a signal: as the key combination ends the station.
        platform::TerminationRequests endRequests([&window] { emit window.EndRequested(); });
        window.Open();
        result = application.exec();
    }
    application.ExitInstance();
    return result;
}

}  // namespace app
