// Liftview: the hook-height gauge demonstration, or a live display of real hook heights.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/error_output.h"
#include "app/liftview_app.h"
#include "app/mqtt_password.h"
#include "app/program_options.h"
#include "app/station/station_options.h"
#include "app/station/station_run.h"
#include "options/program_info.h"
#include "platform/files/standard_descriptors.h"
#include "platform/network/certificate_file.h"
#include "platform/windows/x11_pixel_transfer.h"

int main(int argc, char** argv) {
    // Before anything opens a descriptor that could take a closed one's number.
    const platform::ClosedStandardDescriptors closed = platform::HoldStandardDescriptors();

    // The command line is read before anything of the window system starts, so that --help,
    // --version and every error answer without a display.
    const std::vector<std::string> args(argv + 1, argv + argc);
    // A site file or any station option makes a station of one or more hoists.
    const auto station = app::ReadStationCommandLine(args);
    if (!station) {
        std::fprintf(stderr, "liftview: %s\n%s", station.error().message.c_str(),
                     app::ProgramUsage().c_str());
        return options::kUsageExitCode;
    }
    if (*station) return app::RunStation(**station, argv, closed.input);

    const auto options = app::ReadProgramOptions(args);
    if (!options) {
        std::fprintf(stderr, "liftview: %s\n%s", options.error().message.c_str(),
                     app::ProgramUsage().c_str());
        return options::kUsageExitCode;
    }
    if (options->request == app::ProgramOptions::Request::Help) {
        std::fputs(app::ProgramUsage().c_str(), stdout);
        return 0;
    }
    if (options->request == app::ProgramOptions::Request::Version) {
        std::fputs(options::VersionLine("liftview").c_str(), stdout);
        return 0;
    }

    RunSettings settings;
    settings.model = options->model;
    settings.exitAtEof = options->exitAtEof;
    settings.limits = options->limits;
    settings.staleAfter = options->staleAfter;
    settings.alarms = options->alarms;
    settings.record = options->record;
    if (const auto& replay = options->replay) {
        auto rows = app::ReadReplayRows(replay->path);
        if (!rows.error.empty()) {
            std::fprintf(stderr, "liftview: --replay: %s: %s\n", replay->path.c_str(),
                         rows.error.c_str());
            return 1;
        }
        settings.replay = std::make_unique<app::ReplayPlayer>(
            std::move(rows.events), std::move(rows.heights), replay->fromMs, replay->speed);
    }
    if (options->input && *options->input == "-" && closed.input) {
        std::fprintf(stderr, "liftview: cannot read standard input: it is closed\n");
        return 1;
    }
    if (options->input) {
        // A file read to its end when the program is to end there; followed otherwise.
        auto opened = platform::FollowedSource::Open(*options->input, !options->exitAtEof);
        if (!opened.source) {
            std::fprintf(stderr, "liftview: %s\n", opened.error.c_str());
            return 1;
        }
        settings.input = std::move(opened.source);
    }
    settings.network = options->network;
    // A Sparkplug B metric comes over an MQTT connection, with the same password rules.
    app::MqttInput* mqtt = settings.network ? std::get_if<app::MqttInput>(&*settings.network) : nullptr;
    if (auto* sparkplug = settings.network ? std::get_if<app::SparkplugInput>(&*settings.network) : nullptr)
        mqtt = &sparkplug->mqtt;
    if (mqtt) {
        if (const auto error = app::FillMqttPassword(*mqtt, std::getenv(app::kMqttPasswordVariable))) {
            std::fprintf(stderr, "liftview: %s\n", error->c_str());
            return 1;
        }
        // A user the broker is to know us by, without a password: the broker would only
        // answer "not authorised", again and again.
        if (!mqtt->address.user.empty() && !mqtt->password) {
            std::fprintf(stderr,
                         "liftview: --input: the user %s needs a password: give it with "
                         "--password-file FILE or the environment variable %s\n%s",
                         mqtt->address.user.c_str(), app::kMqttPasswordVariable,
                         app::ProgramUsage().c_str());
            return options::kUsageExitCode;
        }
        // Checked here rather than at each connect: a CA file that cannot be used would
        // otherwise only show as a lost reading.
        if (mqtt->caFile) {
            if (const auto problem = platform::CertificateFileProblem(*mqtt->caFile)) {
                std::fprintf(stderr, "liftview: --cafile: %s\n", problem->c_str());
                return 1;
            }
        }
    }

    if (auto& topic = settings.alarms.topic) {
        if (const auto error =
                app::FillMqttPassword(topic->broker, std::getenv(app::kMqttPasswordVariable))) {
            std::fprintf(stderr, "liftview: %s\n", error->c_str());
            return 1;
        }
    }

    platform::ChooseX11PixelTransfer(std::getenv(platform::kX11SharedMemoryVariable));
    const app::RoutedQtMessages qtMessages;
    // Qt sees only the program name: every argument has been read above, and none of them
    // may be taken for one of Qt's own (a caption "-reverse" would turn the layout around).
    static int qtArgc = 1;
    CLiftviewApp app(qtArgc, argv);
    app.UseSettings(std::move(settings));
    app.InitInstance();
    return app.ExitInstance();
}
