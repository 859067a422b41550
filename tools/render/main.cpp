// liftview-render: the headless face of the gauge. Renders one frame to a PNG file.
#include <QGuiApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/drawing/graphics_startup.h"
#include "tools/render/render_args.h"
#include "tools/render/render_job.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const ParseResult parsed = ParseRenderArgs(args);
    if (!parsed.request) {
        std::fprintf(stderr, "liftview-render: %s\n%s", parsed.error.c_str(), RenderUsage().c_str());
        return 2;
    }
    // Frames are drawn off-screen; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    platform::StartGraphics();
    const RenderOutcome outcome = RunRenderJob(*parsed.request);
    platform::ShutdownGraphics();
    if (outcome.exitCode != 0)
        std::fprintf(stderr, "liftview-render: %s\n", outcome.message.c_str());
    return outcome.exitCode;
}
