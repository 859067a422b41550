#!/usr/bin/env bash
# Measures what a settled program costs when it shows live input: the real program on a
# virtual X server, reading a named pipe whose writer stays open and silent after one height.
# Once the intro is over and the hook has come to rest, over 10 s, for the whole process and
# for each of its threads (the main thread, the render worker "gauge-render", the input
# reader "live-input", Qt's X event thread "QXcbEventQueue"): wake-ups a second and
# processor share. Target: at most 0.2 wake-ups a second for the whole process.
# bench/side_by_side.sh measures the same beside an idle window and the demo cycle.
#   bash bench/live_input_settled.sh [PATH/TO/liftview]     (default: the release build)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/under_x.sh "$@"
source bench/thread_activity.sh
export QT_QPA_PLATFORM=xcb

tmp=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT
mkfifo "$tmp/heights"
"$program" --input "$tmp/heights" 2>"$tmp/stderr.log" & pid=$!
exec 3>"$tmp/heights"
echo 37 >&3

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
sleep 5   # the intro (60 frames of at least 30 ms) and the hook's way to 37
thread_snapshot "$pid" >"$tmp/t0"; w0=$(now_ms)
sleep 10
thread_snapshot "$pid" >"$tmp/t1"; w1=$(now_ms)
echo "settled with live input, over $(( (w1 - w0) / 1000 )) s (wake-ups a second, % of one core):"
thread_report "$pid" "$tmp/t0" "$tmp/t1" $((w1 - w0))
