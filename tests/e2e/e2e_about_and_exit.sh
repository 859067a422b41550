#!/usr/bin/env bash
# The window menu's About entry opens the About box, Escape closes it, and Escape then ends
# the program with exit code 0, its worker stopped within its wait, leaving no process behind.
source "$(dirname "$0")/e2e_lib.sh"

start_program
xdotool windowfocus --sync "$wid"

# Keys sent before the menu is up would reach the dialog, which Return or Escape end.
menu_open() { [ "$(program_windows)" -ge 2 ]; }
menu_closed() { [ "$(program_windows)" -le 1 ]; }

# A right-click in the client area opens the window menu; its last entry is About.
xdotool mousemove --window "$wid" 40 40 click 3
wait_until 10 menu_open || fail "a right-click did not open the window menu"
xdotool key Up Return
about_open() { xdotool search --onlyvisible --name '^关于 Liftview$' >/dev/null 2>&1; }
wait_until 10 about_open || fail "the About box did not open from the window menu"
about=$(xdotool search --onlyvisible --name '^关于 Liftview$' | head -n1)

xdotool windowfocus --sync "$about"
xdotool key Escape
about_closed() { ! about_open; }
wait_until 10 about_closed || fail "Escape left the About box open"
kill -0 "$app_pid" || fail "closing the About box ended the program"

# Alt+Space opens the same menu; Escape closes the menu and leaves the dialog.
xdotool windowfocus --sync "$wid"
menu_closed || fail "a window other than the dialog is still open"
xdotool key alt+space
wait_until 10 menu_open || fail "Alt+Space did not open the window menu"
xdotool key Escape
wait_until 10 menu_closed || fail "Escape did not close the window menu"
kill -0 "$app_pid" || fail "Escape on the window menu ended the program"

children=$(pgrep -P "$app_pid" || true)
[ -z "$children" ] || fail "the program has child processes: $children"
threads=$(ls "/proc/$app_pid/task" | wc -l)
echo "threads while running: $threads"

xdotool windowfocus --sync "$wid"
xdotool key Escape
# The only slow way out is a render worker that overruns its bounded stop wait, which the
# program reports; the deadline here only keeps a hung program from hanging the test.
wait_until 30 process_ended "$app_pid" || fail "the program did not end after Escape"
rc=0
wait "$app_pid" || rc=$?
app_pid=
echo "exit code $rc"
[ "$rc" -eq 0 ] || fail "exit code $rc"
! grep -q 'did not stop within its bounded wait' "$work/program.log" ||
    fail "the render worker overran its stop wait"
! xdotool search --name '^钩子$' >/dev/null 2>&1 || fail "a dialog window is left"
echo "PASS"
