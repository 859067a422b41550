#!/usr/bin/env bash
# A hundred gauges in one window, each given a new target every second (eased moves of
# about half a second), beside the reference: a hundred Qt Quick Controls ProgressBars whose
# value animates over the same half second. All in one run on one virtual X server, the
# cases in turn, each round repeated so that a noisy machine shows as spread:
#   widgets      liftview::Gauge widgets in a QWidget window
#   quick        HookGauge items in a QQuickView (Qt Quick's default software OpenGL)
#   progressbars the reference, in a QQuickView
# For each: the threads of the process, and its processor share (% of one core, from the
# scheduler's nanoseconds of every thread) over the span; then the ratios to the reference
# measured in the same round.
#   bash bench/many_gauges.sh [PATH/TO/liftview_bench_windows]
# Defaults: the release build. LIFTVIEW_BENCH_SECONDS sets the span (default 10),
# LIFTVIEW_BENCH_ROUNDS the rounds (default 2), LIFTVIEW_BENCH_COUNT the items (100).
# Targets: threads at most the processor cores plus Qt's own; widgets at most 0.25 times
# the reference's share, HookGauges at most 0.4 times.
set -euo pipefail
cd "$(dirname "$0")/.."
windows=${1:-$PWD/build/release/bench/liftview_bench_windows}
[ -x "$windows" ] || { echo "no reference windows at $windows (build the release preset first)" >&2; exit 2; }
if [ -z "${LIFTVIEW_BENCH_UNDER_X:-}" ]; then
    export LIFTVIEW_BENCH_UNDER_X=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash "$0" "$windows"
fi
export QT_QPA_PLATFORM=xcb
span=${LIFTVIEW_BENCH_SECONDS:-10}
rounds=${LIFTVIEW_BENCH_ROUNDS:-2}
count=${LIFTVIEW_BENCH_COUNT:-100}
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null || true' EXIT

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
# Nanoseconds on a processor of every thread of PID, the threads that ended included
# (a thread's time stays in its task folder until the process reaps it).
process_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {print s + 0}'; }

# measure MODE: prints "threads share" for one case.
measure() {
    "$windows" "$1" "$count" 2>/dev/null & pid=$!
    sleep 4  # the window up, the first targets set, the threads made
    local n0 t0 n1 t1 threads
    n0=$(process_ns "$pid"); t0=$(now_ms)
    sleep "$span"
    n1=$(process_ns "$pid"); t1=$(now_ms)
    threads=$(awk '/^Threads:/ {print $2}' /proc/"$pid"/status)
    kill "$pid"; wait "$pid" 2>/dev/null || true; pid=
    awk -v a="$n0" -v b="$n1" -v ms=$((t1 - t0)) -v th="$threads" \
        'BEGIN {printf "%d %.2f\n", th, 100 * (b - a) / 1e6 / ms}'
}

echo "$count items, each retargeted every second, ${span} s each, $(nproc) cores:"
printf '%-6s %-13s %8s %10s %10s\n' round case threads "% of core" "× bars"
for round in $(seq "$rounds"); do
    read -r bt bs < <(measure moving-bars)
    read -r wt ws < <(measure moving-gauges)
    read -r qt qs < <(measure moving-quick)
    printf '%-6s %-13s %8s %10s %10s\n' "$round" progressbars "$bt" "$bs" 1.00
    printf '%-6s %-13s %8s %10s %10s\n' "$round" widgets "$wt" "$ws" \
        "$(awk -v a="$ws" -v b="$bs" 'BEGIN {printf "%.2f", a / b}')"
    printf '%-6s %-13s %8s %10s %10s\n' "$round" quick "$qt" "$qs" \
        "$(awk -v a="$qs" -v b="$bs" 'BEGIN {printf "%.2f", a / b}')"
done
