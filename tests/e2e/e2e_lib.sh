# Shared steps of the end-to-end tests: a real X server (Xvfb) of the test's own, the real
# program, xdotool for input and ImageMagick's import for screenshots.
# A test script sources this file with: PROGRAM RENDER_TOOL WEB_HOST as its arguments.
set -euo pipefail

program=$1
render_tool=$2
web_host=$3
unset QT_QPA_PLATFORM
export QT_QPA_PLATFORM=xcb
work=$(mktemp -d)
# LIFTVIEW_E2E_PRELOAD: a library preloaded into the program alone (set for sanitizer builds,
# whose runtime then need not come first among the libraries).
program_env=()
if [ -n "${LIFTVIEW_E2E_PRELOAD:-}" ]; then
    program_env=(env "LD_PRELOAD=$LIFTVIEW_E2E_PRELOAD"
                 "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0")
fi
app_pid=
x_pid=
cleanup() {
    if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then kill "$app_pid" 2>/dev/null || true; fi
    if [ -n "$x_pid" ]; then
        kill "$x_pid" 2>/dev/null || true
        wait "$x_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# LIFTVIEW_E2E_KEEP=FOLDER keeps the work folder of a failed run there, for a look at its
# screenshots and logs.
fail() {
    echo "FAIL: $*" >&2
    if [ -n "${LIFTVIEW_E2E_KEEP:-}" ]; then
        mkdir -p "$LIFTVIEW_E2E_KEEP"
        import -window root "$work/at-failure.png" 2>/dev/null || true
        ! declare -F describe_screen >/dev/null || describe_screen >"$work/at-failure.txt" 2>&1 || true
        cp -r "$work" "$LIFTVIEW_E2E_KEEP/$(basename "$0" .sh).$$" 2>/dev/null || true
    fi
    exit 1
}

# Starts the program in the background and waits for its dialog; sets app_pid and wid.
start_program() {
    "${program_env[@]}" "$program" "$@" >"$work/program.log" 2>&1 &
    app_pid=$!
    await_dialog
}

# Waits for the program's dialog to show (the program started with app_pid); sets wid.
await_dialog() {
    wait_until 60 dialog_or_end && ! process_ended "$app_pid" ||
        { cat "$work/program.log" >&2; fail "the dialog did not appear"; }
    wid=$(xdotool search --onlyvisible --name '^钩子$' | head -n1)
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

# The X server, 1024x768 unless e2e_screen (set before sourcing) says "800x480x24". Xvfb
# picks a free display number itself and writes it once it takes
# connections (-displayfd): tests that run side by side never race for a number, and never
# share a server. -noreset: an X server resets when its last client goes, and a program
# started again in that moment cannot connect.
Xvfb -displayfd 3 -noreset -screen 0 "${e2e_screen:-1024x768x24}" -nolisten tcp 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
x_pid=$!
x_ready() { grep -qx '[0-9][0-9]*' "$work/display"; }
wait_until 30 x_ready || { cat "$work/xvfb.log" >&2; fail "the X server did not start"; }
export DISPLAY=":$(cat "$work/display")"
unset XAUTHORITY

# The program's dialog is on the screen (found by its title, so usable before app_pid is set).
dialog_on_screen() { xdotool search --onlyvisible --name '^钩子$' >/dev/null 2>&1; }

# Screenshots of the whole screen in the background, from the moment the dialog shows
# (uncompressed, to take them quickly), so that its first seconds are caught however long
# finding the window takes on a loaded machine. Start before start_program; then
# early_shots_done waits for the last one.
start_early_shots() {
    (
        wait_until 60 dialog_on_screen || exit 0
        for i in $(seq 30); do import -window root "$work/early_$i.ppm" 2>/dev/null || true; done
    ) &
    early_shots_pid=$!
}
early_shots_done() { wait "$early_shots_pid" 2>/dev/null || true; }

# countdown_in_early_shots: one of the early screenshots shows, over the gauge (as set by
# find_gauge), a countdown digit pixel for pixel as $work/intro_DIGIT.png has it.
countdown_in_early_shots() {
    local shot digit d
    for shot in "$work"/early_*.ppm; do
        [ -e "$shot" ] || continue
        crop "$shot" "$gw $gh $((win_x + gx)) $((win_y + gy))" "$work/early_gauge.png" 2>/dev/null ||
            continue
        for digit in 3 2 1; do
            d=$(differing_pixels "$work/early_gauge.png" "$work/intro_$digit.png")
            if [ "$d" -le $((gw * gh / 200)) ]; then
                echo "countdown digit $digit: $d differing pixels of $((gw * gh))"
                return 0
            fi
        done
    done
    return 1
}

# watch_for SECONDS COMMAND...: COMMAND holds on every try for SECONDS; false as soon as it
# fails. For what must not happen: there is no event to wait for, only a time to watch.
watch_for() {
    local until=$(( $(date +%s) + $1 ))
    shift
    while [ "$(date +%s)" -lt "$until" ]; do
        "$@" || return 1
        sleep 0.1
    done
}

# process_ended PID: ended, or a zombie that only waits for this shell to collect it.
process_ended() { ! kill -0 "$1" 2>/dev/null || [ "$(ps -o stat= -p "$1" 2>/dev/null | cut -c1)" = Z ]; }

# No process started by the program is running any more (openers, handlers).
no_children() { [ -z "$(pgrep -P "$app_pid")" ]; }

dialog_or_end() { dialog_on_screen || process_ended "$app_pid"; }

# Number of the program's visible windows: the dialog, plus any open menu, box or tooltip.
program_windows() { xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | wc -l; }

# Client size of the dialog: sets win_w, win_h, win_x, win_y.
read_geometry() {
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    win_w=$WIDTH win_h=$HEIGHT win_x=$X win_y=$Y
}

# Dialog base units recovered from the dialog's size: 167 x 223 dialog units, or 167 x 285
# where alarms can rise (the banner and its buttons under the links). The conversion rounds,
# so each base unit gives a distinct size. Sets base_x and base_y, and dialog_du_h to the
# height in dialog units.
derive_base_units() {
    base_x=$(( (win_w * 4 + 83) / 167 ))
    [ "$(muldiv 167 "$base_x" 4)" -eq "$win_w" ] || fail "width $win_w fits no base unit"
    for dialog_du_h in 223 285; do
        base_y=$(( (win_h * 8 + dialog_du_h / 2) / dialog_du_h ))
        [ "$(muldiv "$dialog_du_h" "$base_y" 8)" -eq "$win_h" ] && return 0
    done
    fail "height $win_h fits no base unit"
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

# A private XDG tree (sets `xdg`) whose default text/html handler records each launch as a
# line of $xdg/launches and then its arguments in $xdg/args (their count, then one a line;
# once args is there, so is the launch's line), and in front of PATH a desktop opener that
# fails with 3 after a second, as Debian's xdg-open does when no browser is set.
use_private_desktop_with_slow_failing_opener() {
    xdg="$work/xdg"
    mkdir -p "$xdg/config" "$xdg/data/applications" "$xdg/empty" "$xdg/bin"
    cat >"$xdg/record.sh" <<REC
#!/bin/sh
printf '%s\n' "\$#" > "$xdg/args.tmp"
for a in "\$@"; do printf '%s\n' "\$a" >> "$xdg/args.tmp"; done
echo started >> "$xdg/launches"
mv "$xdg/args.tmp" "$xdg/args"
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
