#include "hyperlink/link_launch.h"

#include <cerrno>

#include "hyperlink/handler_command.h"
#include "hyperlink/link_services.h"

namespace hyperlink {

namespace {

// Result codes of the errors below, by the meaning the reason texts give them.
constexpr int kOutOfResources = 0;
constexpr int kFileNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kAccessDenied = 5;
constexpr int kNotEnoughMemory = 8;
constexpr int kBadExecutable = 11;
constexpr int kSharingViolation = 26;
constexpr int kAssociationIncomplete = 27;
constexpr int kNoAssociation = 31;

}  // namespace

int ShellResultFromOutcome(const platform::DesktopOpenOutcome& outcome) {
    using Kind = platform::DesktopOpenOutcome::Kind;
    switch (outcome.kind) {
        case Kind::Refused: return kFileNotFound;
        case Kind::SpawnFailed: return LauncherResultFromErrno(outcome.value);
        case Kind::StillRunning: return kOpenedResult;
        case Kind::Signalled: return kAssociationIncomplete;
        case Kind::Exited:
            // xdg-open: 1 bad argument, 2 file not found, 3 no tool to open it with,
            // 4 the tool failed.
            switch (outcome.value) {
                case 0: return kOpenedResult;
                case 1:
                case 2: return kFileNotFound;
                case 3: return kNoAssociation;
                default: return kAssociationIncomplete;
            }
    }
    return kAssociationIncomplete;
}

int LauncherResultFromErrno(int err) {
    switch (err) {
        case 0: return kOpenedResult;
        case ENOENT: return kFileNotFound;
        case ENOTDIR:
        case ELOOP:
        case ENAMETOOLONG: return kPathNotFound;
        case EACCES:
        case EPERM:
        case EISDIR: return kAccessDenied;
        case ENOMEM:
        case E2BIG: return kNotEnoughMemory;
        case ENOEXEC:
        case ELIBBAD: return kBadExecutable;
        case ETXTBSY: return kSharingViolation;
        default: return kOutOfResources;
    }
}

void OpenLink(const QString& url, LinkServices& services, QObject* context, OpenLinkDone done) {
    services.OpenWithDesktop(
        url, context,
        [url, &services, done = std::move(done)](const platform::DesktopOpenOutcome& outcome) {
            done(FallBackToWebHandler(url, ShellResultFromOutcome(outcome), services));
        });
}

int FallBackToWebHandler(const QString& url, int desktopResult, LinkServices& services) {
    if (desktopResult > 32) return desktopResult;
    const std::optional<QString> exec = services.WebHandlerExec();
    if (!exec) return desktopResult;
    const std::optional<QStringList> argv = BuildHandlerArgv(*exec, url);
    if (!argv) return desktopResult;
    return LauncherResultFromErrno(services.Launch(*argv));
}

QString ReasonText(int result) {
    switch (result) {
        case 0: return QStringLiteral("The operating system is out\nof memory or resources.");
        case 2: return QStringLiteral("The specified file was not found.");
        case 3: return QStringLiteral("The specified path was not found.");
        case 5: return QStringLiteral("The operating system denied\naccess to the specified file.");
        case 8: return QStringLiteral("There was not enough memory to complete the operation.");
        case 11:
            return QStringLiteral(
                "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image).");
        case 26: return QStringLiteral("A sharing violation occurred. ");
        case 27: return QStringLiteral("The filename association is\nincomplete or invalid.");
        case 28:
            return QStringLiteral(
                "The DDE transaction could not\nbe completed because the request timed out.");
        case 29: return QStringLiteral("The DDE transaction failed.");
        case 30:
            return QStringLiteral(
                "The DDE transaction could not\nbe completed because other DDE transactions\n"
                "were being processed.");
        case 31:
            return QStringLiteral(
                "There is no application associated\nwith the given filename extension.");
        case 32: return QStringLiteral("The specified dynamic-link library was not found.");
        default: return QStringLiteral("Unknown Error (%1) occurred.").arg(result);
    }
}

QString OpenErrorMessage(int result) {
    return QStringLiteral("Unable to open hyperlink:\n\n") + ReasonText(result);
}

void ReportOpenError(int result, LinkServices& services, QWidget* parent) {
    services.ShowWarning(parent, QStringLiteral("Liftview"), OpenErrorMessage(result));
}

}  // namespace hyperlink
