# Shared steps of the end-to-end tests: a real X server from xvfb-run, the real program,
# xdotool for input and ImageMagick's import for screenshots.
# A test script sources this file with: PROGRAM RENDER_TOOL WEB_HOST as its arguments.
set -euo pipefail

if [ -z "${LIFTVIEW_E2E_UNDER_X:-}" ]; then
    export LIFTVIEW_E2E_UNDER_X=1
    exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" bash "$0" "$@"
fi

program=$1
render_tool=$2
web_host=$3
unset QT_QPA_PLATFORM
export QT_QPA_PLATFORM=xcb
work=$(mktemp -d)
app_pid=
cleanup() {
    if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then kill "$app_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Starts the program in the background and waits for its dialog; sets app_pid and wid.
start_program() {
    "$program" "$@" >"$work/program.log" 2>&1 &
    app_pid=$!
    await_dialog
}

# Waits for the program's dialog to show; sets wid.
await_dialog() {
    wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^钩子$' | head -n1) ||
        fail "the dialog did not appear"
}

# wait_until SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds; false when it
# has not succeeded within SECONDS (a generous bound, not a measurement).
wait_until() {
    local deadline=$(( $(date +%s) + $1 ))
    shift
    until "$@"; do
        [ "$(date +%s)" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# Number of the program's visible windows: the dialog, plus any open menu, box or tooltip.
program_windows() { xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | wc -l; }

# Client size of the dialog: sets win_w, win_h, win_x, win_y.
read_geometry() {
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    win_w=$WIDTH win_h=$HEIGHT win_x=$X win_y=$Y
}

# Dialog base units recovered from the dialog's size (167 x 223 dialog units); the
# conversion rounds, so each base unit gives a distinct size. Sets base_x and base_y.
derive_base_units() {
    base_x=$(( (win_w * 4 + 83) / 167 ))
    base_y=$(( (win_h * 8 + 111) / 223 ))
    [ "$(muldiv 167 "$base_x" 4)" -eq "$win_w" ] || fail "width $win_w fits no base unit"
    [ "$(muldiv 223 "$base_y" 8)" -eq "$win_h" ] || fail "height $win_h fits no base unit"
}

# a * b / c rounded half away from zero (non-negative arguments).
muldiv() { echo $(( ($1 * $2 + $3 / 2) / $3 )); }

# Pixel rectangle "W H X Y" of a rectangle in dialog units "x y cx cy".
dialog_rect() {
    echo "$(muldiv "$3" "$base_x" 4) $(muldiv "$4" "$base_y" 8) $(muldiv "$1" "$base_x" 4) $(muldiv "$2" "$base_y" 8)"
}

# Screenshot of the dialog's client area into FILE.
shot() { import -window "$wid" "$1"; }

# crop FILE "W H X Y" OUT
crop() {
    local w h x y
    read -r w h x y <<<"$2"
    convert "$1" -crop "${w}x${h}+${x}+${y}" +repage "$3"
}

# Bounding box "W H X Y" (in FILE's coordinates) of the pixels within FUZZ of COLOUR inside
# the region "W H X Y"; prints "0 0 0 0" when there are none.
colour_box() {
    local file=$1 colour=$2 fuzz=$3 w h x y
    read -r w h x y <<<"$4"
    local mask="$work/mask.png"
    convert "$file" -crop "${w}x${h}+${x}+${y}" +repage -alpha off -fuzz "$fuzz" \
        -fill white -opaque "$colour" -fuzz 0 -fill black +opaque white "$mask"
    if [ "$(convert "$mask" -format '%[fx:maxima.r > 0.5 ? 1 : 0]' info:)" != 1 ]; then
        echo "0 0 0 0"
        return
    fi
    local bw bh bx by
    read -r bw bh bx by <<<"$(convert "$mask" -trim -format '%w %h %X %Y' info:)"
    echo "$bw $bh $((${bx#+} + x)) $((${by#+} + y))"
}

# Number of pixels that differ (beyond FUZZ) between two images of the same size.
differing_pixels() {
    compare -metric AE -fuzz "${3:-10%}" "$1" "$2" null: 2>&1 | cut -d' ' -f1 || true
}

# A private XDG tree (sets `xdg`) whose default text/html handler records its arguments in
# $xdg/args (their count, then one a line) and each launch as a line of $xdg/launches, and
# in front of PATH a desktop opener that fails with 3 after a second, as Debian's xdg-open
# does when no browser is set.
use_private_desktop_with_slow_failing_opener() {
    xdg="$work/xdg"
    mkdir -p "$xdg/config" "$xdg/data/applications" "$xdg/empty" "$xdg/bin"
    cat >"$xdg/record.sh" <<REC
#!/bin/sh
printf '%s\n' "\$#" > "$xdg/args.tmp"
for a in "\$@"; do printf '%s\n' "\$a" >> "$xdg/args.tmp"; done
mv "$xdg/args.tmp" "$xdg/args"
echo started >> "$xdg/launches"
REC
    chmod +x "$xdg/record.sh"
    printf '[Desktop Entry]\nType=Application\nName=Test browser\nExec=%s %%u\nMimeType=text/html;\n' \
        "$xdg/record.sh" >"$xdg/data/applications/liftview-test-browser.desktop"
    printf '[Default Applications]\ntext/html=liftview-test-browser.desktop\n' >"$xdg/config/mimeapps.list"
    printf '#!/bin/sh\nsleep 1\nexit 3\n' >"$xdg/bin/xdg-open"
    chmod +x "$xdg/bin/xdg-open"
    export XDG_CONFIG_HOME="$xdg/config" XDG_CONFIG_DIRS="$xdg/empty"
    export XDG_DATA_HOME="$xdg/data" XDG_DATA_DIRS="$xdg/empty"
    export PATH="$xdg/bin:$PATH"
}
