/*
 * Sets up a temporary directory with a fake xdg-open, a browser handler script and its desktop
 * entry, and points PATH and the XDG variables at them. A global test environment builds it before
 * the tests run and removes it after them. Tests and scripts talk through files in that directory:
 * the opener reads its exit mode from one, and both scripts leave their arguments and a start
 * count in others.
 */
#include "tests/hyperlink/launch_sandbox.h"

#include "hyperlink/link_launch.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Owned by SandboxEnvironment and null outside its SetUp and TearDown. Path() uses it unchecked,
// so the helpers work only between the two.
QTemporaryDir* g_root = nullptr;

QString Path(const QString& relative) { return g_root->filePath(relative); }

// The assertion needs a void function and, on failure, leaves only this one; the caller carries
// on.
void WriteFile(const QString& relative, const QByteArray& content, bool executable = false) {
    const QString path = Path(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(content);
    file.close();
    if (executable)
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Each recorder writes its arguments NUL-terminated into a side file and renames it into
// place, so a reader never sees half a record.
QByteArray RecorderScript(const QByteArray& record) {
    // The script names /bin/mv in full because PATH may hold nothing but the empty no-opener
    // directory. The start is counted after the rename, so a visible record may be a moment ahead
    // of its count.
    return "#!/bin/sh\n"
           "out='" + record + "'\n"
           "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$out.part\"\n"
           "/bin/mv \"$out.part\" \"$out\"\n"
           "echo started >> \"$out.count\"\n";
}

// Gives nullopt when no record appears in time, but an empty list when the script ran without
// arguments. The bytes "a", NUL, "b c", NUL give the two arguments "a" and "b c". A wait of 0
// looks just once.
std::optional<QStringList> ReadRecord(const QString& relative, int waitMs) {
    const QString path = Path(relative);
    if (waitMs > 0) (void)QTest::qWaitFor([&] { return QFile::exists(path); }, waitMs);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QStringList args;
    QByteArray data = file.readAll();
    while (!data.isEmpty()) {
        const qsizetype end = data.indexOf('\0');
        if (end < 0) break;
        args.append(QString::fromUtf8(data.left(end)));
        data.remove(0, end + 1);
    }
    return args;
}

class SandboxEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        g_root = new QTemporaryDir();
        ASSERT_TRUE(g_root->isValid());
        const QByteArray root = QFile::encodeName(g_root->path());

        // Records first, then obeys the mode: "4" exits with 4 at once, while "slow3" sleeps a
        // second and exits with 3. The arguments can thus be read while a slow opener is still
        // running.
        WriteFile("bin/xdg-open",
                  RecorderScript(root + "/opener-args") +
                      "read mode < '" + root + "/opener-mode'\n"
                      "case \"$mode\" in slow*) /bin/sleep 1; exit \"${mode#slow}\";; esac\n"
                      "exit \"$mode\"\n",
                  true);
        QDir().mkpath(Path("no-opener"));
        WriteFile("handler/record-args.sh", RecorderScript(root + "/handler-args"), true);
        // The placeholder in quotes with a switch after it: the switch is dropped.
        WriteFile("data/applications/liftview-test-browser.desktop",
                  "[Desktop Entry]\nType=Application\nName=Test Browser\n"
                  "Exec=\"" + root + "/handler/record-args.sh\" --new-window \"%u\" --private\n"
                  "MimeType=text/html;\n");
        WriteFile("config/mimeapps.list",
                  "[Default Applications]\ntext/html=liftview-test-browser.desktop\n");
        // Left empty, so that the system-wide associations and applications of the test machine
        // stay out of the lookup.
        QDir().mkpath(Path("config-dirs"));
        QDir().mkpath(Path("data-dirs"));

        qputenv("XDG_CONFIG_HOME", root + "/config");
        qputenv("XDG_CONFIG_DIRS", root + "/config-dirs");
        qputenv("XDG_DATA_HOME", root + "/data");
        qputenv("XDG_DATA_DIRS", root + "/data-dirs");
        qunsetenv("XDG_CURRENT_DESKTOP");
        LaunchSandbox::UseFakeOpener();
        LaunchSandbox::SetOpenerMode(QStringLiteral("4"));
    }
    void TearDown() override {
        delete g_root;
        g_root = nullptr;
    }
};

// Registers at static initialisation, before the tests run. GoogleTest takes ownership, so nothing
// here deletes the environment.
[[maybe_unused]] const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new SandboxEnvironment);

}  // namespace

// The script reads the file on each run, so a new mode holds from the next start. The newline lets
// the shell's read succeed.
void LaunchSandbox::SetOpenerMode(const QString& mode) {
    WriteFile("opener-mode", mode.toUtf8() + "\n");
}

// The fake directory comes first and wins over an installed xdg-open.
void LaunchSandbox::UseFakeOpener() {
    qputenv("PATH", QFile::encodeName(Path("bin")) + ":/usr/bin:/bin");
}

// Replaces the whole PATH, so an installed xdg-open is not found either.
void LaunchSandbox::UseNoOpener() { qputenv("PATH", QFile::encodeName(Path("no-opener"))); }

// Only the execute permission changes; the desktop entry and the association stay in place.
void LaunchSandbox::SetHandlerAvailable(bool available) {
    QFile::Permissions perms = QFile::ReadOwner | QFile::WriteOwner;
    if (available) perms |= QFile::ExeOwner;
    QFile::setPermissions(Path("handler/record-args.sh"), perms);
}

// Without this a waiting reader would return an earlier test's record at once. The opener mode is
// kept.
void LaunchSandbox::ClearRecords() {
    for (const char* record : {"opener-args", "handler-args"}) {
        QFile::remove(Path(QString::fromLatin1(record)));
        QFile::remove(Path(QString::fromLatin1(record) + QStringLiteral(".count")));
    }
}

int LaunchSandbox::OpenerStarts() {
    QFile count(Path("opener-args.count"));
    if (!count.open(QIODevice::ReadOnly)) return 0;
    return int(count.readAll().count('\n'));
}

std::optional<QStringList> LaunchSandbox::OpenerArgs(int waitMs) {
    return ReadRecord("opener-args", waitMs);
}

std::optional<QStringList> LaunchSandbox::HandlerArgs(int waitMs) {
    return ReadRecord("handler-args", waitMs);
}

QString LaunchSandbox::Root() { return g_root->path(); }

// Runs the event loop until the callback delivers a result; -1 stands for none within 40 seconds.
int OpenLinkAndWait(const QString& url, hyperlink::LinkServices& services) {
    QObject context;
    std::optional<int> result;
    hyperlink::OpenLink(url, services, &context, [&](int r) { result = r; });
    (void)QTest::qWaitFor([&] { return result.has_value(); }, 40000);
    return result.value_or(-1);
}
