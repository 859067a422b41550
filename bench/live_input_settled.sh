#!/usr/bin/env bash
# Measures what a settled program costs when it shows live input: the real program on a
# virtual X server, reading a named pipe whose writer stays open and silent after one height.
# Once the intro is over and the hook has come to rest, the processor share over 10 s, for
# the whole process and for each of its threads (the main thread, the render worker, the
# input reader "live-input", Qt's X event thread "QXcbEventQueue").
#   bash bench/live_input_settled.sh [PATH/TO/liftview]     (default: the release build)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/under_x.sh "$@"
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
# "TID NAME TICKS" for every thread of the process, read in one pass (thread names here have
# no blanks, so the fields of /proc/PID/task/TID/stat stand where they are expected).
thread_ticks() {
    awk '{ gsub(/[()]/, "", $2); print $1, $2, $14 + $15 }' /proc/"$pid"/task/*/stat | sort
}

sleep 5   # the intro (60 frames of at least 30 ms) and the hook's way to 37
thread_ticks >"$tmp/t0"; w0=$(now_ms)
sleep 10
thread_ticks >"$tmp/t1"; w1=$(now_ms)
hz=$(getconf CLK_TCK)
seconds=$(awk -v ms=$((w1 - w0)) 'BEGIN {print ms / 1000}')

echo "settled with live input, processor share over ${seconds} s (% of one core):"
join "$tmp/t0" "$tmp/t1" | awk -v hz="$hz" -v s="$seconds" -v main="$pid" '
    { share = 100 * ($5 - $3) / hz / s; total += share
      # The render worker is "gauge-render" (in builds before it had a name, the name of
      # the program); other threads have their own.
      name = ($1 == main) ? "main thread" : ($2 == "gauge-render" || $2 == "liftview") ? "render worker" : $2
      printf "  %-28s %6.2f\n", name " (" $1 ")", share }
    END { printf "  %-28s %6.2f\n", "whole process", total }'
