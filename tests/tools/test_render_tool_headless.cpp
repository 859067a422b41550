// The tool draws in memory: whatever platform the environment names, without a display, a
// session bus or a writable home it renders the very same pixels.
#include <gtest/gtest.h>

#include <QImage>

#include "tests/tools/render_tool_runner.h"

namespace {

QProcessEnvironment WithoutDesktop(const QString& platform) {
    QProcessEnvironment environment = ToolEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY"}) environment.remove(name);
    environment.insert("QT_QPA_PLATFORM", platform);
    environment.insert("QT_QPA_PLATFORMTHEME", "gtk3");
    environment.insert("HOME", "/nonexistent");
    environment.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    return environment;
}

TEST(RenderToolHeadless, RendersTheSamePixelsWhateverPlatformIsNamed) {
    const QStringList frames[] = {
        {"gauge", "--value", "37", "--size", "200x300", "-o", "-"},
        {"intro", "--digit", "2", "--size", "300x200", "-o", "-"},
    };
    for (const QStringList& args : frames) {
        QProcessEnvironment plain = ToolEnvironment();
        plain.remove("QT_QPA_PLATFORM");
        const ToolRun reference = RunRenderTool(args, plain);
        ASSERT_EQ(reference.exitCode, 0) << reference.err.toStdString();
        const QImage want = QImage::fromData(reference.out, "png");
        ASSERT_FALSE(want.isNull());
        for (const char* platform : {"xcb", "wayland;xcb", "wayland"}) {
            SCOPED_TRACE(args.join(' ').toStdString() + " with QT_QPA_PLATFORM=" + platform);
            const ToolRun run = RunRenderTool(args, WithoutDesktop(platform));
            EXPECT_FALSE(run.crashed);
            ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
            EXPECT_EQ(QImage::fromData(run.out, "png"), want);
        }
    }
}

}  // namespace
