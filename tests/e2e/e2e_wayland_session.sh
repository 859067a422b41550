#!/usr/bin/env bash
# On a Wayland compositor (Weston): the program starts with its countdown and then moves the
# hook; every button that Qt's own title bar draws on the main dialog and on the About box
# leaves the program running and answering: maximise gives the window the compositor's size
# with the content centred and a second click brings the fixed size back, minimise hides the
# window until the compositor's window switcher shows it again, close closes the About box.
# Escape then ends the program with exit code 0.
source "$(dirname "$0")/e2e_weston_lib.sh"
source "$(dirname "$0")/e2e_hook_probe.sh"

start_early_shots
start_program
find_gauge
echo "dialog client area ${win_w}x${win_h}+${win_x}+${win_y}"

# The intro shows the countdown, pixel for pixel what the render tool draws.
for digit in 3 2 1; do
    "$render_tool" intro --digit "$digit" --size "${gw}x${gh}" -o "$work/intro_$digit.png"
done
early_shots_done
countdown_in_early_shots || fail "no screenshot shows the countdown"
intro_over() {
    shot "$work/run.png"
    crop "$work/run.png" "$gauge" "$work/run_gauge.png"
    local digit
    for digit in 3 2 1; do
        [ "$(differing_pixels "$work/run_gauge.png" "$work/intro_$digit.png")" -gt $((gw * gh / 50)) ] ||
            return 1
    done
}
wait_until 30 intro_over || fail "the intro is still showing after 30 s"

# The hook follows a new target every second.
first=$(measured_hook_top "$work/run.png" || true)  # its reader may end before convert
hook_moved() { shot "$work/hook.png"; [ "$(measured_hook_top "$work/hook.png")" != "$first" ]; }
wait_until 10 hook_moved || fail "the hook stayed on row $first"
echo "hook moved from row $first to row $(measured_hook_top "$work/hook.png" || true)"

# frame_size TITLE: "W H" of that window's frame.
frame_size() {
    local x1 y1 x2 y2
    read -r x1 y1 x2 y2 <<<"$(frame_of "$1")"
    echo "$((x2 - x1)) $((y2 - y1))"
}
has_frame() { [ "$(frame_of "$1")" = "$2" ]; }
has_size() { [ "$(frame_size "$1")" = "$2" ]; }
not_shown() { ! shown "$1"; }

# maximise_and_back TITLE: the maximise button gives the window the whole output, and the
# same button (now at the output's right edge) gives it back its own size.
maximise_and_back() {
    local size
    size=$(frame_size "$1")
    click_title_button "$1" maximise
    wait_until 10 has_frame "$1" "0 0 1024 768" ||
        { alive; fail "'$1' is not maximised: $(frame_of "$1")"; }
    alive
    echo "'$1' maximised: $(frame_of "$1")"
    [ "$1" != "$wid" ] || content_centred
    click_title_button "$1" maximise
    wait_until 10 has_size "$1" "$size" ||
        { alive; fail "'$1' did not come back to $size: $(frame_size "$1")"; }
    alive
}

# The maximised dialog keeps its content at its own size in the middle of the client area:
# the web link's blue text starts where the template puts it, shifted by half the extra room.
content_centred() {
    local cx1 cy1 cx2 cy2 rw rh rx ry bw bh bx by
    read -r cx1 cy1 cx2 cy2 <<<"$(client_of "$wid")"
    read -r rw rh rx ry <<<"$(dialog_rect 8 198 71 8)"
    local x=$((cx1 + (cx2 - cx1 - win_w) / 2 + rx)) y=$((cy1 + (cy2 - cy1 - win_h) / 2 + ry))
    import -window root "$work/max.png"
    read -r bw bh bx by <<<"$(colour_box "$work/max.png" "rgb(0,0,238)" 30% "$rw $((rh + 2)) $x $y")"
    echo "maximised: web link text at $bx,$by, expected from $x,$y"
    [ "$bw" -gt 20 ] && [ "$bx" -le $((x + 3)) ] || fail "the content is not centred in the maximised dialog"
}

# minimise_and_back TITLE: the minimise button hides the window; Weston's window switcher
# (Tab pressed while Super is held) shows it again once it is chosen.
minimise_and_back() {
    click_title_button "$1" minimise
    wait_until 10 not_shown "$1" || fail "'$1' is still shown after minimise"
    alive
    local tabs
    for tabs in 1 2 3; do
        xdotool keydown super
        xdotool key --repeat "$tabs" --delay 100 Tab
        xdotool keyup super
        wait_until 5 shown "$1" && break
    done
    shown "$1" || fail "the window switcher did not bring '$1' back"
    alive
}

maximise_and_back "$wid"
minimise_and_back "$wid"

# The About box, from the window menu that a right-click opens.
pointer_at 4 4
xdotool click 3
menu_open() { [ "$(program_popups)" -ge 1 ]; }
wait_until 10 menu_open || fail "a right-click did not open the window menu"
xdotool key Up Return
wait_until 10 shown "关于 Liftview" || fail "the About box did not open"
maximise_and_back "关于 Liftview"
minimise_and_back "关于 Liftview"
click_title_button "关于 Liftview" close
wait_until 10 not_shown "关于 Liftview" || fail "the close button left the About box open"
alive
shown "$wid" || fail "closing the About box hid the dialog"

# Still answering: the hook moves, and Escape ends the program with exit code 0.
read_geometry
shot "$work/run.png"
first=$(measured_hook_top "$work/run.png" || true)  # its reader may end before convert
wait_until 10 hook_moved || fail "the hook stopped on row $first"
pointer_at 4 4
xdotool click 1 key Escape
rc=0
timeout 10 tail --pid="$app_pid" -f /dev/null || fail "Escape did not end the program"
wait "$app_pid" || rc=$?
app_pid=
[ "$rc" -eq 0 ] || fail "exit code $rc after Escape: $(tail -n 5 "$work/program.log")"
echo "PASS"
