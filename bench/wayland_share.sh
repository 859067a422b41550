#!/usr/bin/env bash
# Measures what the program costs on Wayland, beside X11. On a Weston with its X11 back end
# inside a virtual X server, past the intro, over 10 s: the wake-ups a second and processor
# share of each thread (the main thread, the render worker, the input reader, Qt's two
# Wayland event threads) and the buffers the program attaches and the surface commits it makes, counted in Weston's
# protocol dump; then the processor share of the same run on the X server itself. Two runs of
# each: the demo cycle (a new target every second), and settled on one height read from a
# named pipe whose writer stays open and silent, never turning stale, so that nothing changes
# on screen.
#   bash bench/wayland_share.sh [PATH/TO/liftview [REFERENCE_PROGRAM...]]
# The default program is the release build. A reference program given after it (for example
# build/release/bench/liftview_bench_windows repaint, a widget repainting a prepared image
# every 30 ms) is measured on the same Weston.
# Targets: on Weston at most half the share of such a reference; settled, no buffer at all
# and no wake-up.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/under_x.sh "$@"
source bench/thread_activity.sh
reference=("${@:2}")

tmp=$(mktemp -d)
pid=
weston_pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
printf '[core]\nidle-time=0\n[shell]\npanel-position=none\nlocking=false\n' >"$tmp/weston.ini"
weston --backend=x11-backend.so --use-pixman --width=1024 --height=768 --socket=liftview-bench \
    --debug --config="$tmp/weston.ini" >"$tmp/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/liftview-bench" ] && break; sleep 0.1; done
sleep 1   # the shell's background and cursor settle
xdotool mousemove 1023 767

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
# report TITLE: wake-ups a second and processor share by thread between the snapshots t0
# and t1.
report() {
    echo "$1, over $(( (w1 - w0) / 1000 )) s (wake-ups a second, % of one core):"
    thread_report "$pid" "$tmp/t0" "$tmp/t1" $((w1 - w0))
}
# measure_settled: 10 s of thread snapshots of the running process into t0 and t1.
measure_settled() {
    thread_snapshot "$pid" >"$tmp/t0"; w0=$(now_ms)
    sleep 10
    thread_snapshot "$pid" >"$tmp/t1"; w1=$(now_ms)
}
stop_program() {
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=
}

# start MODE: the program in the demo cycle ("demo") or settled on one height ("settled"),
# past its intro.
start() {
    if [ "$1" = settled ]; then
        rm -f "$tmp/heights"
        mkfifo "$tmp/heights"
        # Never stale: a stale reading's age on the label changes once a second.
        "$program" --input "$tmp/heights" --stale-after 0 2>"$tmp/stderr.log" & pid=$!
        exec 3>"$tmp/heights"
        echo 37 >&3
    else
        "$program" 2>"$tmp/stderr.log" & pid=$!
    fi
    sleep 5   # the intro (60 frames of at least 30 ms), and in settled mode the way to 37
}
stop() {
    stop_program
    [ "$1" != settled ] || exec 3>&-
}

for mode in demo settled; do
    WAYLAND_DISPLAY=liftview-bench QT_QPA_PLATFORM=wayland start "$mode"
    # Weston's protocol dump meanwhile: every request of every client (the shell's own
    # clients stay idle), of which the program's buffer attachments and commits count.
    WAYLAND_DISPLAY=liftview-bench weston-debug proto >"$tmp/proto.log" 2>&1 &
    proto_pid=$!
    measure_settled
    kill "$proto_pid" 2>/dev/null || true
    wait "$proto_pid" 2>/dev/null || true
    report "$mode on Wayland (Weston)"
    attaches=$(grep -c 'rq wl_surface@[0-9]*\.attach(' "$tmp/proto.log" || true)
    commits=$(grep -c 'rq wl_surface@[0-9]*\.commit(' "$tmp/proto.log" || true)
    echo "  buffers attached in those 10 s: $attaches; surface commits: $commits"
    stop "$mode"

    # The same on the X server, for comparison.
    QT_QPA_PLATFORM=xcb start "$mode"
    measure_settled
    report "$mode on X11 (the same virtual X server)"
    stop "$mode"
done

if [ ${#reference[@]} -gt 0 ]; then
    WAYLAND_DISPLAY=liftview-bench QT_QPA_PLATFORM=wayland "${reference[@]}" 2>/dev/null & pid=$!
    sleep 3
    WAYLAND_DISPLAY=liftview-bench weston-debug proto >"$tmp/proto.log" 2>&1 &
    proto_pid=$!
    measure_settled
    kill "$proto_pid" 2>/dev/null || true
    wait "$proto_pid" 2>/dev/null || true
    report "reference on Wayland (Weston): ${reference[*]}"
    echo "  buffers attached in those 10 s: $(grep -c 'rq wl_surface@[0-9]*\.attach(' "$tmp/proto.log" || true)"
    stop_program
fi
