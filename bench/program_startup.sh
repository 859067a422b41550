#!/usr/bin/env bash
# Measures the real program on a virtual X server: time from start to the first intro frame
# on screen, over 10 s once the intro is over (the dialog's target cycle running) the
# wake-ups a second and processor share of each thread and of the whole process, the X
# server's own share over the same time, resident memory after 10 s and after 60 s, and the
# time from Escape to process exit.
#   bash bench/program_startup.sh [PATH/TO/liftview]     (default: the release build)
# Targets: first frame within 0.25 s, at most 0.6 % of one core with the target cycle, no
# growth from 10 s to 60 s, exit within 0.1 s of Escape. A settled program is measured by
# bench/live_input_settled.sh, and beside reference windows by bench/side_by_side.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/under_x.sh "$@"
source bench/thread_activity.sh
export QT_QPA_PLATFORM=xcb

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
server_ticks() { local s; s=$(pgrep -x Xvfb | head -n1); [ -n "$s" ] && cpu_ticks "$s" || echo 0; }
rss_kib() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status"; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

t0=$(now_ms)
"$program" 2>/dev/null & pid=$!
# First intro frame: the first screenshot of the dialog with ink in its upper half, where
# the brand text and the countdown digit stand (the dialog is plain until the gauge paints).
wid=
first_frame_ms=
for _ in $(seq 2000); do
    if [ -z "$wid" ]; then
        wid=$(xdotool search --onlyvisible --name '^钩子$' 2>/dev/null | head -n1 || true)
        [ -n "$wid" ] && window_ms=$(( $(now_ms) - t0 ))
    fi
    if [ -n "$wid" ]; then
        import -window "$wid" "$tmp/s.png" 2>/dev/null || continue
        dark=$(convert "$tmp/s.png" -gravity north -crop 100%x50%+0+0 +repage -colorspace gray \
            -threshold 50% -negate -format '%[fx:mean > 0.001 ? 1 : 0]' info:)
        if [ "$dark" = 1 ]; then first_frame_ms=$(( $(now_ms) - t0 )); break; fi
    fi
done

sleep 3   # the intro: 60 frames of at least 30 ms
c0=$(cpu_ticks "$pid"); x0=$(server_ticks); thread_snapshot "$pid" >"$tmp/t0"; w0=$(now_ms)
sleep 10
c1=$(cpu_ticks "$pid"); x1=$(server_ticks); thread_snapshot "$pid" >"$tmp/t1"; w1=$(now_ms)
thread_report "$pid" "$tmp/t0" "$tmp/t1" $((w1 - w0)) >"$tmp/threads"
rss10=$(rss_kib "$pid")
hz=$(getconf CLK_TCK)
share=$(awk -v c=$((c1 - c0)) -v hz="$hz" -v ms=$((w1 - w0)) 'BEGIN {printf "%.2f", 100 * c / hz / (ms / 1000)}')
server=$(awk -v c=$((x1 - x0)) -v hz="$hz" -v ms=$((w1 - w0)) 'BEGIN {printf "%.2f", 100 * c / hz / (ms / 1000)}')
sleep 47
rss60=$(rss_kib "$pid")

xdotool windowfocus --sync "$wid"
te=$(date +%s%N)
xdotool key Escape
wait "$pid" || true
exit_ms=$(awk -v d=$(( $(date +%s%N) - te )) 'BEGIN {printf "%.1f", d / 1e6}')

echo "window mapped after:           ${window_ms} ms"
echo "first intro frame on screen:   ${first_frame_ms:-not seen} ms after start (screenshot-polled: an upper bound)"
echo "10 s of the target cycle, by thread (wake-ups a second, % of one core; clock ticks for"
echo "the whole process: ${share} %):"
cat "$tmp/threads"
echo "  the X server:                ${server} %"
echo "resident memory at 10 s:       ${rss10} KiB"
echo "resident memory at 60 s:       ${rss60} KiB ($((rss60 - rss10)) KiB change)"
echo "Escape to process exit:        ${exit_ms} ms (includes xdotool's key delivery)"
