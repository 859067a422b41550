// Runs the built liftview-render as a child process and collects what it said.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>

struct ToolRun {
    int exitCode = -1;
    bool crashed = false;
    QByteArray out;
    QString err;
};

// The environment a test gives the tool: the caller's, with a runtime folder of its own so
// that Qt has nothing to say about a missing one.
QProcessEnvironment ToolEnvironment();

// `beforeExec` runs in the child between fork and exec (limits, another user).
ToolRun RunRenderTool(const QStringList& args,
                      const QProcessEnvironment& environment = ToolEnvironment(),
                      std::function<void()> beforeExec = {});

// The same for the tool at `tool` (a copy of the built one, say).
ToolRun RunRenderToolAt(const QString& tool, const QStringList& args,
                        const QProcessEnvironment& environment, std::function<void()> beforeExec);
