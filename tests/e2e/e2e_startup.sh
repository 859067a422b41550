#!/usr/bin/env bash
# The program starts with the countdown, then the hook moves between screenshots; caption, links and gauge stand where template 102 puts them.
source "$(dirname "$0")/e2e_lib.sh"

start_early_shots
start_program
read_geometry
derive_base_units
[ "$(xdotool getwindowname "$wid")" = "钩子" ] || fail "caption is not 钩子"

# The gauge over placeholder 1000: its first seconds show the countdown, pixel for pixel
# what the render tool draws for one of its digits at the gauge's size.
gauge=$(dialog_rect 7 4 152 188)
read -r gw gh gx gy <<<"$gauge"
for digit in 3 2 1; do
    "$render_tool" intro --digit "$digit" --size "${gw}x${gh}" -o "$work/intro_$digit.png"
done
early_shots_done
countdown_in_early_shots || fail "the gauge's first seconds do not show the countdown at $gauge"

# After the intro (60 frames of at least 30 ms) the gauge shows: the picture is none of the
# countdown frames any more.
intro_over() {
    shot "$work/run1.png"
    crop "$work/run1.png" "$gauge" "$work/run1_gauge.png"
    local digit
    for digit in 3 2 1; do
        [ "$(differing_pixels "$work/run1_gauge.png" "$work/intro_$digit.png")" -gt $((gw * gh / 50)) ] ||
            return 1
    done
}
wait_until 30 intro_over || fail "the intro is still showing after 30 s"

# The hook follows its targets, one per second: a later screenshot shows it elsewhere.
hook_moved() {
    shot "$work/run2.png"
    moved=$(differing_pixels "$work/run1.png" "$work/run2.png")
    [ "$moved" -gt 20 ]
}
wait_until 10 hook_moved || fail "the hook did not move within 10 s"
echo "pixels changed between the two running screenshots: $moved"
# Everything that changed lies inside the gauge.
read -r cw ch cx cy <<<"$(convert "$work/run1.png" "$work/run2.png" -compose difference \
    -composite -threshold 5% -trim -format '%w %h %X %Y' info:)"
cx=${cx#+} cy=${cy#+}
echo "changed region ${cw}x${ch}+${cx}+${cy}, gauge ${gw}x${gh}+${gx}+${gy}"
[ "$cx" -ge "$gx" ] && [ "$cy" -ge "$gy" ] && [ $((cx + cw)) -le $((gx + gw)) ] &&
    [ $((cy + ch)) -le $((gy + gh)) ] || fail "pixels outside the gauge changed"

# The links: blue text (0x0000EE) starting at the template's top-left corners of 1001 and
# 1002, each within its own row band.
for spec in "8 198 71 8 web" "8 210 73 8 mail"; do
    read -r lx ly lcx lcy name <<<"$spec"
    read -r rw rh rx ry <<<"$(dialog_rect "$lx" "$ly" "$lcx" "$lcy")"
    band="$win_w $(muldiv 12 "$base_y" 8) 0 $ry"
    read -r bw bh bx by <<<"$(colour_box "$work/run2.png" "rgb(0,0,238)" 30% "$band")"
    echo "$name link: text box ${bw}x${bh}+${bx}+${by}, template corner $rx,$ry"
    [ "$bw" -gt 20 ] || fail "no blue $name link text in its row"
    [ "$bx" -ge "$rx" ] && [ "$bx" -le $((rx + 3)) ] || fail "$name link text starts at x=$bx, not $rx"
    [ "$by" -ge "$ry" ] && [ "$by" -le $((ry + rh)) ] || fail "$name link text starts at y=$by, not $ry"
done

xdotool key --window "$wid" Escape 2>/dev/null || true
kill "$app_pid" 2>/dev/null || true
echo "PASS"
