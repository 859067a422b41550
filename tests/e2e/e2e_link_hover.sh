#!/usr/bin/env bash
# The pointer over the web link turns its text red; moving away brings the blue back.
source "$(dirname "$0")/e2e_lib.sh"

start_program
read_geometry
derive_base_units
read -r rw rh rx ry <<<"$(dialog_rect 8 198 71 8)"
band="$win_w $((rh + 2)) 0 $ry"  # the web link's row, clear of the mail link

count_colour() {  # FILE COLOUR -> width of its box in the link's row (0 when absent)
    local bw
    read -r bw _ <<<"$(colour_box "$1" "$2" 30% "$band")"
    echo "$bw"
}

shot "$work/before.png"
[ "$(count_colour "$work/before.png" "rgb(0,0,238)")" -gt 20 ] || fail "the web link is not blue at first"

link_red() { shot "$work/hover.png"; [ "$(count_colour "$work/hover.png" "rgb(255,0,0)")" -gt 20 ]; }
link_not_red() { shot "$work/after.png"; [ "$(count_colour "$work/after.png" "rgb(255,0,0)")" -eq 0 ]; }
# The link takes the hover look on a motion over it: each try moves the pointer by two
# pixels inside the link, as a hand on a mouse does.
at=6
moved_onto_link() {
    at=$((14 - at))
    xdotool mousemove --window "$wid" $((rx + at)) $((ry + rh / 2))
    link_red
}
wait_until 10 moved_onto_link || fail "the web link did not turn red under the pointer"
[ "$(count_colour "$work/hover.png" "rgb(0,0,238)")" -eq 0 ] || fail "blue left while hovering"

xdotool mousemove --window "$wid" $((win_w / 2)) $((win_h / 3))
wait_until 10 link_not_red || fail "the web link stayed red after the pointer left"
[ "$(count_colour "$work/after.png" "rgb(0,0,238)")" -gt 20 ] || fail "the web link did not turn blue again"
echo "PASS"
