#include "tests/tools/render_tool_runner.h"

#include <QDir>
#include <QProcess>
#include <utility>

QProcessEnvironment ToolEnvironment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString runtime = QDir::tempPath() + "/liftview-render-tests-runtime";
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert("XDG_RUNTIME_DIR", runtime);
    return environment;
}

ToolRun RunRenderTool(const QStringList& args, const QProcessEnvironment& environment,
                      std::function<void()> beforeExec) {
    return RunRenderToolAt(QStringLiteral(LIFTVIEW_RENDER_TOOL), args, environment,
                           std::move(beforeExec));
}

ToolRun RunRenderToolAt(const QString& tool, const QStringList& args,
                        const QProcessEnvironment& environment, std::function<void()> beforeExec) {
    QProcess process;
    process.setProcessEnvironment(environment);
    if (beforeExec) process.setChildProcessModifier(beforeExec);
    process.start(tool, args);
    ToolRun run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        run.crashed = true;
        return run;
    }
    run.crashed = process.exitStatus() == QProcess::CrashExit;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}
