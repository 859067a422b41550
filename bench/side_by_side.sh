#!/usr/bin/env bash
# What the program costs while its picture stands still and while it moves, beside what
# other windows cost, all in one run on one virtual X server, one after the other, each
# measured over the same span past its start:
#   idle QLabel      a window with a plain QLabel: the floor, what any idle window costs
#   repaint 30 ms    a trivial widget of the gauge's size repainting a prepared image every
#                    30 ms: the cheapest continuously animated widget
#   settled          the program on a named pipe whose writer stays open and silent after
#                    one height, never turning stale (--stale-after 0): nothing changes
#                    on screen
#   stale            the same with the default stale time: the reading turns stale and
#                    its age on the value label counts the seconds
#   demo cycle       the program without options: a new target every second, measured
#                    once the first cycle of targets is over (what it costs for as long as
#                    it runs), and from 5 s on, over the first cycle
#   50 gauges        fifty library gauges in one window, settled on their targets
#   with MIT-SHM     the demo cycle with Qt's X11 shared-memory path, which the program
#                    turns off unless LIFTVIEW_X11_SHM=1
#   widget settled   one library gauge of the program's size, settled
#   quick settled    the same gauge as a HookGauge in a QQuickView, settled: the QML item
#                    should cost what the widget costs
# For each, per thread and for the whole process: wake-ups a second (voluntary context
# switches) and processor share (% of one core, from the scheduler's nanoseconds); then a
# summary with the ratios that the targets speak of, and the X server's own share meanwhile.
#   bash bench/side_by_side.sh [PATH/TO/liftview [PATH/TO/liftview_bench_windows]]
# Defaults: the release build. LIFTVIEW_BENCH_SECONDS sets the span (default 10).
# Targets: settled at most 0.2 wake-ups a second and no more processor than the idle
# QLabel; the demo cycle at most half the share of the repainting widget; fifty settled
# gauges at most 1 wake-up a second and no more processor than the idle QLabel.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/under_x.sh "$@"
source bench/thread_activity.sh
export QT_QPA_PLATFORM=xcb
windows=${2:-$PWD/build/release/bench/liftview_bench_windows}
[ -x "$windows" ] || { echo "no reference windows at $windows (build the release preset first)" >&2; exit 2; }
span=${LIFTVIEW_BENCH_SECONDS:-10}

tmp=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
# The virtual X server of this run: what it spends on each case's requests is measured
# beside the case (the cases run one after the other).
xserver=$(ps -C Xvfb -o pid=,args= |
          awk -v d="$DISPLAY" '{for (i = 2; i <= NF; i++) if ($i == d) print $1}' | head -1)
xserver_ns() { if [ -n "$xserver" ]; then awk '{print $1}' "/proc/$xserver/schedstat"; else echo 0; fi; }

# measure KEY TITLE WARMUP_SECONDS COMMAND...: starts COMMAND, lets it settle, measures it
# over the span, reports it and ends it. The program's settled case is started with its
# pipe open first (see below).
measure() {
    local key=$1 title=$2 warmup=$3
    shift 3
    "$@" 2>"$tmp/$key.stderr" & pid=$!
    case $key in settled | stale) exec 3>"$tmp/heights"; echo 37 >&3 ;; esac
    sleep "$warmup"
    kill -0 "$pid" 2>/dev/null || { echo "$title: ended early" >&2; cat "$tmp/$key.stderr" >&2; exit 1; }
    thread_snapshot "$pid" >"$tmp/before"; local w0 x0; w0=$(now_ms); x0=$(xserver_ns)
    sleep "$span"
    thread_snapshot "$pid" >"$tmp/after"; local w1 x1; w1=$(now_ms); x1=$(xserver_ns)
    echo "$title, over $(( (w1 - w0) / 1000 )) s:"
    thread_report "$pid" "$tmp/before" "$tmp/after" $((w1 - w0)) | tee "$tmp/$key.report"
    awk -v a="$x0" -v b="$x1" -v ms=$((w1 - w0)) 'BEGIN {printf "%.3f\n", 100 * (b - a) / 1e6 / ms}' \
        >"$tmp/$key.xserver"
    # The render worker's wake-ups: one per frame the program renders.
    awk '$1 ~ /^gauge-render/ {w += $3} END {print w + 0}' "$tmp/$key.report" >"$tmp/$key.frames"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=
    case $key in settled | stale) exec 3>&- ;; esac
}

mkfifo "$tmp/heights"
measure label "idle QLabel window" 3 "$windows" label
measure repaint "trivial widget repainting a prepared image every 30 ms" 3 "$windows" repaint
# The intro (60 frames of at least 30 ms) and the hook's way to 37 are over after 5 s.
measure settled "liftview settled on silent live input" 5 "$program" --input "$tmp/heights" \
    --stale-after 0
measure stale "liftview stale on silent live input, its age counting" 5 "$program" \
    --input "$tmp/heights"
# The demo's cycle of 13 targets takes 13 s after the intro; from then on every frame
# repeats one of the cycle before.
measure demo "liftview with the demo cycle, from its second cycle on" 17 "$program"
measure demofirst "liftview with the demo cycle, over its first cycle" 5 "$program"
# Qt's X11 backing store with shared memory: a round trip to the server before each paint
# over the pixels of the paint before.
measure shm "liftview with the demo cycle, second cycle, with MIT-SHM" 17 \
    env LIFTVIEW_X11_SHM=1 "$program"
measure gauges "50 library gauges in one window, settled" 6 "$windows" gauges 50
measure widget "one library gauge, settled" 5 "$windows" gauge
measure quick "one HookGauge in a QQuickView, settled" 5 "$windows" quick

echo
echo "side by side (whole process; shares in % of one core):"
read -r label_w label_s < <(thread_total "$tmp/label.report")
read -r repaint_w repaint_s < <(thread_total "$tmp/repaint.report")
# A share against a reference's; against a reference of nothing, "same" or "above".
ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2fx", a / b
                                     else print (a > 0 ? "above" : "same") }'
}
printf '  %-44s %12s %9s %12s %14s %10s\n' "" "wake-ups/s" "share" "vs QLabel" "vs repainting" \
    "X server"
for key in label repaint settled stale demo demofirst shm gauges widget quick; do
    case $key in
        label) title="idle QLabel window (the floor)" ;;
        repaint) title="widget repainting every 30 ms" ;;
        settled) title="liftview settled" ;;
        stale) title="liftview stale, age counting" ;;
        demo) title="liftview demo cycle" ;;
        demofirst) title="liftview demo cycle, first cycle" ;;
        shm) title="liftview demo cycle with MIT-SHM" ;;
        gauges) title="50 library gauges settled" ;;
        widget) title="library gauge settled" ;;
        quick) title="HookGauge in a QQuickView settled" ;;
    esac
    read -r w s < <(thread_total "$tmp/$key.report")
    printf '  %-44s %12.2f %8.3f%% %12s %14s %9.3f%%\n' "$title" "$w" "$s" \
        "$(ratio "$s" "$label_s")" "$(ratio "$s" "$repaint_s")" "$(cat "$tmp/$key.xserver")"
done
read -r demo_w _ < <(thread_total "$tmp/demo.report")
frames=$(cat "$tmp/demo.frames")
echo "  demo cycle: ${frames} render worker wake-ups/s (one per frame); the process's ${demo_w}/s" \
     "against frames + their paints + 2 = $(awk -v f="$frames" 'BEGIN {printf "%.2f", 2 * f + 2}')/s"
