#!/usr/bin/env bash
# Under a real window manager (openbox): the main window is a normal application window
# listed by task bars, the About box a modal dialog transient for it; the keyboard reaches
# and opens the web link (Tab, Return) through a desktop opener that fails slowly, and opens
# the window menu (Shift+F10, the Menu key) with its About entry.
source "$(dirname "$0")/e2e_lib.sh"
desktop_entry=$4

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_until 10 wm_running || fail "openbox did not start"

use_private_desktop_with_slow_failing_opener

start_program
props=$(xprop -id "$wid" _NET_WM_WINDOW_TYPE WM_TRANSIENT_FOR _NET_WM_STATE WM_CLASS)
echo "$props"
grep -q '_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_NORMAL$' <<<"$props" ||
    fail "the main window is not typed as a normal window"
grep -q 'WM_TRANSIENT_FOR:  not found' <<<"$props" || fail "the main window is transient for a window"
! grep -q '_NET_WM_STATE_MODAL' <<<"$props" || fail "the main window is modal"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop_entry")
grep -q "WM_CLASS(STRING) = .*\"$wm_class\"" <<<"$props" ||
    fail "the desktop entry's StartupWMClass '$wm_class' is not the window's class"

# Tab moves the focus to the web link; Return opens it (the opener fails, so the handler
# runs) and leaves the program running.
xdotool windowfocus --sync "$wid"
xdotool key Tab
xdotool key Return
wait_until 15 test -f "$xdg/args" || fail "Return on the focused web link opened nothing"
[ "$(cat "$xdg/args")" = "$(printf '1\nhttp://%s' "$web_host")" ] || fail "the handler received '$(cat "$xdg/args")'"
# Once the opener and the handler have ended, any second launch would have happened.
wait_until 20 no_children || fail "the opener or the handler is still running"
kill -0 "$app_pid" || fail "Return on the link ended the program"
[ "$(wc -l <"$xdg/launches")" -eq 1 ] || fail "one Return launched $(wc -l <"$xdg/launches") times"

menu_open() { [ "$(program_windows)" -ge 2 ]; }
menu_closed() { [ "$(program_windows)" -le 1 ]; }

# The Menu key opens the window menu; Escape closes it.
xdotool windowfocus --sync "$wid"
xdotool key Menu
wait_until 10 menu_open || fail "the Menu key did not open the window menu"
xdotool key Escape
wait_until 10 menu_closed || fail "Escape did not close the window menu"

# Shift+F10 opens it too; its last entry opens the About box.
xdotool windowfocus --sync "$wid"
xdotool key shift+F10
wait_until 10 menu_open || fail "Shift+F10 did not open the window menu"
xdotool key Up Return
about_open() { xdotool search --onlyvisible --name '^关于 Liftview$' >/dev/null 2>&1; }
wait_until 10 about_open || fail "the About box did not open from the window menu"
about=$(xdotool search --onlyvisible --name '^关于 Liftview$' | head -n1)
about_props=$(xprop -id "$about" _NET_WM_WINDOW_TYPE WM_TRANSIENT_FOR _NET_WM_STATE)
echo "$about_props"
grep -q '_NET_WM_WINDOW_TYPE_DIALOG' <<<"$about_props" || fail "the About box is not a dialog"
grep -q '_NET_WM_STATE_MODAL' <<<"$about_props" || fail "the About box is not modal"
[ "$(printf '%d' "$(sed -n 's/^WM_TRANSIENT_FOR(WINDOW): window id # //p' <<<"$about_props")")" = "$wid" ] ||
    fail "the About box is not transient for the main window"

xdotool windowfocus --sync "$about"
xdotool key Escape
about_closed() { ! about_open; }
wait_until 10 about_closed || fail "Escape left the About box open"
kill -0 "$app_pid" || fail "closing the About box ended the program"

xdotool windowfocus --sync "$wid"
xdotool key Escape
rc=0
wait "$app_pid" || rc=$?
app_pid=
[ "$rc" -eq 0 ] || fail "exit code $rc"
kill "$wm_pid" 2>/dev/null || true
echo "PASS"
