#!/usr/bin/env bash
# With a desktop opener that fails slowly (as xdg-open does without a browser), a
# double-click on the web link launches the default text/html handler of a private XDG tree
# once, with the link's URL as its one argument, and the window answers meanwhile.
source "$(dirname "$0")/e2e_lib.sh"

use_private_desktop_with_slow_failing_opener
start_program
read_geometry
derive_base_units
read -r rw rh rx ry <<<"$(dialog_rect 8 198 71 8)"

xdotool mousemove --window "$wid" $((rx + 6)) $((ry + rh / 2))
xdotool click --repeat 2 --delay 80 1
# While the opener still runs, the window answers: the right-click menu opens and closes.
xdotool mousemove --window "$wid" 40 40 click 3
menu_open() { [ "$(program_windows)" -ge 2 ]; }
wait_until 10 menu_open || fail "the window did not answer while the opener ran"
xdotool key Escape
wait_until 10 test -f "$xdg/args" || fail "the text/html handler was not launched"
# Once the opener and the handler have ended, any second launch would have happened.
wait_until 20 no_children || fail "the opener or the handler is still running"
[ "$(wc -l <"$xdg/launches")" -eq 1 ] || fail "the double-click launched $(wc -l <"$xdg/launches") times"
kill -0 "$app_pid" || fail "the program ended"
mapfile -t recorded <"$xdg/args"
echo "handler received ${recorded[0]} argument(s): ${recorded[*]:1}"
[ "${recorded[0]}" = 1 ] || fail "the handler received ${recorded[0]} arguments"
[ "${recorded[1]}" = "http://$web_host" ] || fail "the handler received '${recorded[1]}'"
echo "PASS"
