// The application object. main() constructs it, runs InitInstance (graphics start, the main
// dialog run modally) and then ExitInstance (graphics stop), and returns the latter's result.
#pragma once

#include <QApplication>

class QWidget;

class CLiftviewApp : public QApplication {
    Q_OBJECT
public:
    CLiftviewApp(int& argc, char** argv);

    // Runs the program's one dialog to its end. Always false: no event loop follows.
    bool InitInstance();
    // Stops graphics; the process's exit code (0).
    int ExitInstance();

    // The running main dialog; nullptr when none runs.
    QWidget* MainWindow() const { return mainWindow_; }

private:
    QWidget* mainWindow_ = nullptr;
};

// Where the framework would keep per-user settings; the program itself stores nothing.
inline constexpr const char16_t* kOrganizationName = u"应用程序向导生成的本地应用程序";
