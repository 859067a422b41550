// liftview-render: the headless face of the gauge. Renders one frame to an image file.
#include <QGuiApplication>
#include <QImageWriter>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "gauge/model/hook_gauge_data.h"
#include "options/program_info.h"
#include "platform/drawing/graphics_startup.h"
#include "tools/render/render_args.h"
#include "tools/render/render_from_log.h"
#include "tools/render/render_job.h"

namespace {

// Frames are drawn into memory, so the tool never needs a display, whatever the caller's
// environment names: the off-screen platform always, no platform theme (those may look for
// a desktop session over D-Bus) and no accessibility bridge (D-Bus again).
void ChooseHeadlessQt() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("QT_QPA_PLATFORMTHEME");
    qunsetenv("QT_STYLE_OVERRIDE");
    qunsetenv("QT_ACCESSIBILITY");
    qunsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
}

RenderArgsContext MakeContext() {
    const HookGaugeData gauge;
    RenderArgsContext context;
    context.modelDefaults = {gauge.minValue, gauge.maxValue, gauge.unit.toStdString(),
                             gauge.caption.toStdString()};
    for (const QByteArray& format : QImageWriter::supportedImageFormats())
        context.writableFormats.push_back(format.toLower().toStdString());
    std::sort(context.writableFormats.begin(), context.writableFormats.end());
    context.writableFormats.erase(
        std::unique(context.writableFormats.begin(), context.writableFormats.end()),
        context.writableFormats.end());
    return context;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    ChooseHeadlessQt();
    // Qt sees only the program name: every argument is the tool's own, none is Qt's.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QGuiApplication app(qtArgc, qtArgv);

    const RenderArgsContext context = MakeContext();
    const auto command = ParseRenderArgs(args, context);
    if (!command) {
        std::fprintf(stderr, "liftview-render: %s\n%s", command.error().message.c_str(),
                     "Try 'liftview-render --help' for the usage.\n");
        return options::kUsageExitCode;
    }
    switch (command->action) {
        case RenderCommand::Action::PrintHelp:
            std::fputs(RenderUsage(context).c_str(), stdout);
            return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
        case RenderCommand::Action::PrintVersion:
            std::fputs(options::VersionLine("liftview-render").c_str(), stdout);
            return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
        case RenderCommand::Action::Render: break;
    }

    RenderRequest request = command->request;
    if (request.fromLog) {
        if (const auto problem = FillFromLog(request)) {
            std::fprintf(stderr, "liftview-render: %s\n", problem->c_str());
            return 1;
        }
    }
    platform::StartGraphics();
    const RenderOutcome outcome = RunRenderJob(request);
    platform::ShutdownGraphics();
    if (outcome.exitCode != 0)
        std::fprintf(stderr, "liftview-render: %s\n", outcome.message.c_str());
    return outcome.exitCode;
}
