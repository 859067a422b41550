#!/usr/bin/env bash
# On a Wayland compositor (Weston), where the program sees the pointer only while it is over
# one of its own windows: the pointer over the web link turns its text red, and the blue comes
# back whenever the pointer leaves the link, to the dialog around it or straight out of the
# window. The close button of the title bar then ends the program with exit code 0.
source "$(dirname "$0")/e2e_weston_lib.sh"

start_program
read_geometry
derive_base_units
read -r rw rh rx ry <<<"$(dialog_rect 8 198 71 8)"
band="$win_w $((rh + 2)) 0 $ry"  # the web link's row, clear of the mail link

link_width_in() {  # FILE COLOUR -> width of its box in the link's row (0 when absent)
    local bw
    read -r bw _ <<<"$(colour_box "$1" "$2" 30% "$band")"
    echo "$bw"
}
link_red() { shot "$work/hover.png"; [ "$(link_width_in "$work/hover.png" "rgb(255,0,0)")" -gt 20 ]; }
link_blue() {
    shot "$work/after.png"
    [ "$(link_width_in "$work/after.png" "rgb(255,0,0)")" -eq 0 ] &&
        [ "$(link_width_in "$work/after.png" "rgb(0,0,238)")" -gt 20 ]
}
# The link takes the hover look on a motion over it: each try moves the pointer by two
# pixels inside the link, as a hand on a mouse does.
at=6
moved_onto_link() {
    at=$((14 - at))
    pointer_at $((rx + at)) $((ry + rh / 2))
    link_red
}
onto_link() {
    wait_until 10 moved_onto_link || fail "the web link did not turn red under the pointer ($1)"
}

wait_until 10 link_blue || fail "the web link is not blue at first"

onto_link "first time"
pointer_at $((win_w / 2)) $((win_h / 3))
wait_until 10 link_blue || fail "the web link stayed red after the pointer moved to the dialog"

# Straight from the link to a point beside the window, with no motion over the dialog between.
onto_link "second time"
outside_x=$((win_x > 40 ? win_x - 20 : win_x + win_w + 20))
xdotool mousemove "$outside_x" $((win_y + ry + rh / 2))
wait_until 10 link_blue || fail "the web link stayed red after the pointer left the window from it"
alive

click_title_button "$wid" close
rc=0
timeout 10 tail --pid="$app_pid" -f /dev/null || fail "the close button did not end the program"
wait "$app_pid" || rc=$?
app_pid=
[ "$rc" -eq 0 ] || fail "exit code $rc after the close button: $(tail -n 5 "$work/program.log")"
echo "PASS"
