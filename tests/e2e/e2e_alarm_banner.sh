#!/usr/bin/env bash
# The alarm banner on a real X server under openbox, fed by a named pipe, with real key
# presses: no alarm, a steady banner; a warning flashes (two different frames within a
# second, apart in greyscale too); F2 acknowledges it and the banner stands still, lit as the
# flash was; a latched alarm looks unlike an active one; Enter still ends the program.
source "$(dirname "$0")/e2e_lib.sh"

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
trap 'kill "$wm_pid" 2>/dev/null || true; cleanup' EXIT
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_until 10 wm_running || fail "openbox did not start"

mkfifo "$work/heights"
start_program --input "$work/heights" --max 40 --upper-warning 32 --upper-limit 36 \
    --stale-after 0 --no-sound
exec 3>"$work/heights"
read_geometry
derive_base_units
[ "$dialog_du_h" -eq 285 ] || fail "the dialog has no room for the alarm banner"
banner_rect=$(dialog_rect 7 222 152 28)

# banner_shot N: the banner as it is now, into $work/banner_N.png.
banner_shot() {
    shot "$work/window.png"
    crop "$work/window.png" "$banner_rect" "$work/banner_$1.png"
}
mean_grey() { convert "$1" -colorspace Gray -format '%[fx:int(mean * 255)]' info:; }

# flashes GREYS: within one second two frames of the banner differ, their mean greys by at
# least GREYS (of 255).
flashes() {
    local start i grey_first grey
    start=$(date +%s%N)
    banner_shot f0
    grey_first=$(mean_grey "$work/banner_f0.png")
    for i in 1 2 3 4 5 6 7 8; do
        banner_shot "f$i"
        [ $(( ($(date +%s%N) - start) / 1000000 )) -le 1000 ] || return 1
        grey=$(mean_grey "$work/banner_f$i.png")
        if [ "$(differing_pixels "$work/banner_f0.png" "$work/banner_f$i.png")" -gt 100 ] &&
            [ $(( grey > grey_first ? grey - grey_first : grey_first - grey )) -ge "$1" ]; then
            echo "flash: mean grey $grey_first and $grey within a second"
            return 0
        fi
    done
    return 1
}
# The banner's frames stay as banner_steady.png shows it.
same_as_steady() {
    banner_shot now
    [ "$(differing_pixels "$work/banner_steady.png" "$work/banner_now.png" 0)" -eq 0 ]
}

echo 20 >&3
sleep 0.5
banner_shot steady
watch_for 2 same_as_steady || fail "the banner changed with no alarm standing"

echo 33 >&3
wait_until 20 flashes 40 || fail "the warning's banner did not flash, bright and dark"

xdotool windowfocus --sync "$wid"
xdotool key F2
sleep 0.5
banner_shot steady
watch_for 2 same_as_steady || fail "the acknowledged banner did not stand still"
# Lit as one of the flash's frames was (its words differ: no keys to press any more).
acknowledged_grey=$(mean_grey "$work/banner_steady.png")
lit=0
for f in "$work"/banner_f*.png; do
    grey=$(mean_grey "$f")
    [ $(( grey > acknowledged_grey ? grey - acknowledged_grey : acknowledged_grey - grey )) -le 12 ] &&
        lit=1
done
[ "$lit" -eq 1 ] || fail "the acknowledged banner is not lit as the flash was"

# Latched: the limit passes unacknowledged; never the solid look of an active alarm. (Each
# height in its own frame: heights within one frame's time reach the gauge as the last.)
echo 37 >&3
wait_until 20 flashes 40 || fail "the limit's banner did not flash"
rm -f "$work"/banner_f*.png
echo 20 >&3
wait_until 20 flashes 3 || fail "the latched limit did not flash"
for f in "$work"/banner_f*.png; do
    [ "$(differing_pixels "$f" "$work/banner_steady.png" 3%)" -gt 100 ] ||
        fail "a latched alarm looks like an active one"
done

xdotool key F2
xdotool key Return
wait_until 20 process_ended "$app_pid" || fail "Enter did not end the program"
code=0
wait "$app_pid" || code=$?
[ "$code" -eq 0 ] || fail "the program ended with $code"
echo "acknowledged banner mean grey $acknowledged_grey"
echo "PASS"
