#!/usr/bin/env bash
# On a Wayland compositor (Weston) at fractional scales, the gauge covers its whole area and
# nothing more: along each edge of the area, the rows and columns just inside and just
# outside it show the dialog's background only (no line left unpainted in another colour,
# none painted from beyond the frame), while the gauge's picture shows inside.
source "$(dirname "$0")/e2e_weston_lib.sh"

# edge_colours FILE "W H X Y": the colours of that strip, most frequent first.
edge_colours() {
    local w h x y
    read -r w h x y <<<"$2"
    convert "$1" -crop "${w}x${h}+${x}+${y}" +repage -format %c histogram:info: |
        sort -rn | awk '{ printf "%s ", $3 }'
}

for scale in 1.25 1.5; do  # where a right and a bottom edge went wrong before
    QT_SCALE_FACTOR=$scale start_program
    read_geometry
    # The gauge's area in device pixels: the placeholder's 12, 6, 266 x 329 pixels at scale 1
    # (as the e2e tests on X11 find them), its far edges rounded down.
    read -r x0 y0 x1 y1 <<<"$(awk -v s="$scale" \
        'BEGIN { printf "%d %d %d %d", 12 * s, 6 * s, 278 * s, 335 * s }')"
    inked() {  # the intro's or the gauge's picture is up
        shot "$work/scale.png"
        [ "$(convert "$work/scale.png" -crop "$((x1 - x0))x$((y1 - y0))+$x0+$y0" +repage \
            -colorspace gray -threshold 25% -negate -format '%[fx:mean > 0.02 ? 1 : 0]' info:)" = 1 ]
    }
    wait_until 10 inked || fail "no gauge picture at scale $scale"
    background=$(edge_colours "$work/scale.png" "2 2 1 1")
    for strip in "$((x1 - x0)) 3 $x0 $((y0 - 1))" "$((x1 - x0)) 3 $x0 $((y1 - 1))" \
                 "3 $((y1 - y0)) $((x0 - 1)) $y0" "3 $((y1 - y0)) $((x1 - 1)) $y0"; do
        colours=$(edge_colours "$work/scale.png" "$strip")
        [ "$colours" = "$background" ] ||
            fail "at scale $scale the strip $strip shows $colours, not only the background $background"
    done
    echo "scale $scale: client ${win_w}x${win_h}, gauge edges at $x0,$y0 and $x1,$y1 clean"
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=
done
echo "PASS"
