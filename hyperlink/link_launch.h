// Opening a link target: through the desktop, else through the default web-page handler;
// and explaining a failure to the user.
//
// Outcomes are result codes: above 32 the link was opened; 32 and below name the error
// (see ReasonText).
#pragma once

#include <QString>

#include <functional>

#include "platform/desktop/desktop_open.h"

class QObject;
class QWidget;

namespace hyperlink {

class LinkServices;

// The code reported for a successful open.
inline constexpr int kOpenedResult = 33;

// The desktop opener's outcome as a result code. Exit 0, or still running after the long
// wait, is success; any other exit, a death by signal or a failed start is a failure
// whenever it comes; a target refused because it starts with '-' counts as not found.
int ShellResultFromOutcome(const platform::DesktopOpenOutcome& outcome);

// The launcher's result code for an errno value (0: started).
int LauncherResultFromErrno(int err);

using OpenLinkDone = std::function<void(int result)>;

// Asks the desktop to open `url` and returns at once. Once the desktop's opener has
// answered, and it failed, runs the default text/html handler's command with the URL as
// its last argument. `done` then gets the result code, from the event loop and only while
// `context` lives. When there is no usable handler command the desktop's code is the
// result and nothing more is run.
void OpenLink(const QString& url, LinkServices& services, QObject* context, OpenLinkDone done);

// The second half of OpenLink: the result once the desktop answered `desktopResult`.
int FallBackToWebHandler(const QString& url, int desktopResult, LinkServices& services);

// The reason text for a result code; codes without their own text get
// "Unknown Error (<code>) occurred.".
QString ReasonText(int result);

// "Unable to open hyperlink:\n\n" followed by the reason text.
QString OpenErrorMessage(int result);

// Shows OpenErrorMessage in a warning box titled "Liftview" and returns when it is
// closed. The beep before it is the caller's.
void ReportOpenError(int result, LinkServices& services, QWidget* parent = nullptr);

}  // namespace hyperlink
