// The link label's decisions that need no window: colours, fitting, result codes, texts.
#include <gtest/gtest.h>

#include <cerrno>

#include "hyperlink/fit_to_text_geometry.h"
#include "hyperlink/link_color.h"
#include "hyperlink/link_launch.h"

using namespace hyperlink;
using Kind = platform::DesktopOpenOutcome::Kind;

TEST(LinkColor, HoverWinsThenVisitedThenNormal) {
    // The colours as the dialog was designed with them, 0x00BBGGRR.
    EXPECT_EQ(kNormalLinkColor, 0x00EE0000u);
    // Read from the high end the bytes are blue 8B, green 1A, red 55, a purple.
    EXPECT_EQ(kVisitedLinkColor, 0x008B1A55u);
    // Red sits in the low byte, so 0x000000FF is pure red; read as 0x00RRGGBB it would be blue.
    EXPECT_EQ(kHoverLinkColor, 0x000000FFu);

    struct Case {
        bool hovering, visited;
        COLORREF expected;
    };
    // All four combinations of the two flags. The last row pins the order: with both set, testing
    // visited first would give the visited colour.
    for (const Case& c : {Case{false, false, kNormalLinkColor}, Case{false, true, kVisitedLinkColor},
                          Case{true, false, kHoverLinkColor}, Case{true, true, kHoverLinkColor}}) {
        EXPECT_EQ(ChooseLinkColor(c.hovering, c.visited, kNormalLinkColor, kVisitedLinkColor,
                                  kHoverLinkColor),
                  c.expected)
            << "hovering " << c.hovering << " visited " << c.visited;
    }
}

// The rows vary one dimension at a time, so a failing row shows whether the horizontal or the
// vertical rule broke.
TEST(FitWindowRect, MovesTheEdgesTheStyleAllows) {
    // An EdgeRect lists left, top, right, bottom: {40, 0, 140, 20} is 100 wide and 20 tall.
    struct Case {
        const char* what;
        EdgeRect window;
        int neededWidth, neededHeight, style;
        EdgeRect expected;
    };
    // Centring moves both edges by half the difference, truncated toward zero, so an odd
    // difference leaves one unit over. From 100 to 61 the difference is 39, each edge moves 19,
    // and 19..81 is 62 wide. Growing from 50 to 61 moves each edge 5, not 6, giving -5..55, which
    // is 60 wide; rounding down instead of toward zero would fail that row.
    const Case cases[] = {
        {"centre-image shrinks by an odd amount: one unit taller than needed",
         {10, 20, 110, 33}, 100, 10, SS_CENTERIMAGE, {10, 21, 110, 32}},
        {"centre-image grows by an odd amount: one unit shorter than needed",
         {10, 20, 110, 30}, 100, 13, SS_CENTERIMAGE, {10, 19, 110, 31}},
        {"no centre-image: the top stays", {10, 20, 110, 33}, 100, 10, 0, {10, 20, 110, 30}},
        {"centre shrinks 100 to 61: both edges in by 19", {0, 0, 100, 20}, 61, 20, SS_CENTER,
         {19, 0, 81, 20}},
        {"centre grows 50 to 61: both edges out by 5", {0, 0, 50, 20}, 61, 20, SS_CENTER,
         {-5, 0, 55, 20}},
        {"right: the right edge stays", {40, 0, 140, 20}, 61, 20, SS_RIGHT, {79, 0, 140, 20}},
        {"left: the left edge stays", {40, 0, 140, 20}, 61, 20, 0, {40, 0, 101, 20}},
        {"centre is tested before right", {0, 0, 100, 20}, 60, 20, SS_CENTER | SS_RIGHT,
         {20, 0, 80, 20}},
        {"other bits change nothing", {40, 0, 140, 20}, 61, 20, SS_NOTIFY, {40, 0, 101, 20}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitWindowRect(c.window, c.neededWidth, c.neededHeight, c.style), c.expected)
            << c.what;
    }
}

TEST(OpenErrorText, EveryCodeHasItsReasonUnderTheHeading) {
    struct Case {
        int code;
        const char* reason;
    };
    // The last four codes have no text of their own and fall through to the one that quotes the
    // number, negative values included. Texts are compared exactly, so line breaks and the blank
    // ending the text for 26 count.
    const Case cases[] = {
        {0, "The operating system is out\nof memory or resources."},
        {2, "The specified file was not found."},
        {3, "The specified path was not found."},
        {5, "The operating system denied\naccess to the specified file."},
        {8, "There was not enough memory to complete the operation."},
        {11, "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image)."},
        {26, "A sharing violation occurred. "},
        {27, "The filename association is\nincomplete or invalid."},
        {28, "The DDE transaction could not\nbe completed because the request timed out."},
        {29, "The DDE transaction failed."},
        {30, "The DDE transaction could not\nbe completed because other DDE transactions\n"
             "were being processed."},
        {31, "There is no application associated\nwith the given filename extension."},
        {32, "The specified dynamic-link library was not found."},
        {1, "Unknown Error (1) occurred."},
        {4, "Unknown Error (4) occurred."},
        {33, "Unknown Error (33) occurred."},
        {-7, "Unknown Error (-7) occurred."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReasonText(c.code), QString::fromUtf8(c.reason)) << c.code;
        EXPECT_EQ(OpenErrorMessage(c.code),
                  QStringLiteral("Unable to open hyperlink:\n\n") + QString::fromUtf8(c.reason));
    }
}

TEST(ResultCodes, DesktopOpenerOutcomes) {
    struct Case {
        platform::DesktopOpenOutcome outcome;
        int expected;
    };
    // What the value means depends on the kind: an exit status for Exited, an errno for
    // SpawnFailed. Exit status 77 shows that statuses without a rule of their own end as 27, like
    // 4.
    const Case cases[] = {
        {{Kind::Exited, 0}, kOpenedResult},
        {{Kind::StillRunning, 0}, kOpenedResult},
        {{Kind::Exited, 1}, 2},
        {{Kind::Exited, 2}, 2},
        {{Kind::Exited, 3}, 31},
        {{Kind::Exited, 4}, 27},
        {{Kind::Exited, 77}, 27},
        {{Kind::Signalled, 9}, 27},
        {{Kind::Refused, 0}, 2},
        {{Kind::SpawnFailed, ENOENT}, 2},
        {{Kind::SpawnFailed, EACCES}, 5},
    };
    for (const Case& c : cases) {
        const int result = ShellResultFromOutcome(c.outcome);
        EXPECT_EQ(result, c.expected) << int(c.outcome.kind) << "/" << c.outcome.value;
        // Callers tell success by a result above 32, so kOpenedResult must lie above that limit
        // and each failure code at or below it.
        EXPECT_EQ(result > 32, c.expected == kOpenedResult);
    }
}

TEST(ResultCodes, LauncherErrnoValues) {
    struct Case {
        int err, expected;
    };
    // Errno numbers and result codes are separate scales. Errno 0 means opened, while result 0 is
    // the failure that EAGAIN and EIO, which have no closer code, end in. On Linux ENOEXEC is 8,
    // yet it must become 11, because result 8 reports too little memory.
    const Case cases[] = {
        {0, kOpenedResult}, {ENOENT, 2},  {ENOTDIR, 3}, {ELOOP, 3},   {ENAMETOOLONG, 3},
        {EACCES, 5},        {EPERM, 5},   {EISDIR, 5},  {ENOMEM, 8},  {E2BIG, 8},
        {ENOEXEC, 11},      {ELIBBAD, 11}, {ETXTBSY, 26}, {EAGAIN, 0}, {EIO, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(LauncherResultFromErrno(c.err), c.expected) << c.err;
}
