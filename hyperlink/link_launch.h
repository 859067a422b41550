// Opening a link target: through the desktop, else through the default web-page handler;
// and explaining a failure to the user.
//
// Outcomes are result codes: above 32 the link was opened; 32 and below name the error
// (see ReasonText).
#pragma once

#include <QString>

#include "platform/desktop/desktop_open.h"

class QWidget;

namespace hyperlink {

class LinkServices;

// The code reported for a successful open.
inline constexpr int kOpenedResult = 33;

// The desktop opener's outcome as a result code. Exit 0, or still running after the short
// wait, is success; a target refused because it starts with '-' counts as not found.
int ShellResultFromOutcome(const platform::DesktopOpenOutcome& outcome);

// The launcher's result code for an errno value (0: started).
int LauncherResultFromErrno(int err);

// Asks the desktop to open `url`; if that fails, runs the default text/html handler's
// command with the URL as its last argument. When there is no usable handler command the
// desktop's code is returned and nothing is run.
int OpenLink(const QString& url, LinkServices& services);

// The reason text for a result code; codes without their own text get
// "Unknown Error (<code>) occurred.".
QString ReasonText(int result);

// "Unable to open hyperlink:\n\n" followed by the reason text.
QString OpenErrorMessage(int result);

// Shows OpenErrorMessage in a warning box titled "Liftview" and returns when it is
// closed. The beep before it is the caller's.
void ReportOpenError(int result, LinkServices& services, QWidget* parent = nullptr);

}  // namespace hyperlink
