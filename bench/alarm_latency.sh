#!/usr/bin/env bash
# The alarms on the real program: from a height line beyond a limit to the banner's frame on
# the X server and to the first samples of the tone at a PulseAudio server (a null sink of
# its own, recorded from its monitor); then what the settled program costs with no alarm,
# with an alarm acknowledged, and while an unacknowledged alarm flashes. Targets: banner
# within 100 ms, sound within 250 ms; no wake-ups settled with no alarm or all acknowledged.
#   bash bench/alarm_latency.sh [PATH/TO/liftview] [ROUNDS]     (default: the release build, 10)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/under_x.sh "$@"
source bench/thread_activity.sh
export QT_QPA_PLATFORM=xcb
rounds=${2:-10}

tmp=$(mktemp -d)
pid= pulse_pid= parec_pid= wm_pid=
cleanup() {
    for p in $pid $parec_pid $pulse_pid $wm_pid; do kill "$p" 2>/dev/null || true; done
    rm -rf "$tmp"
}
trap cleanup EXIT
HOME="$tmp" XDG_RUNTIME_DIR="$tmp" PULSE_RUNTIME_PATH="$tmp/pulse" \
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes \
    -L "module-native-protocol-unix socket=$tmp/pulse.socket auth-anonymous=1" \
    -L "module-null-sink sink_name=alarms rate=8000 channels=1" >"$tmp/pulse.log" 2>&1 &
pulse_pid=$!
export PULSE_SERVER="unix:$tmp/pulse.socket"
for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
parec -d alarms.monitor --raw --format=s16le --rate=8000 --channels=1 --latency-msec=10 \
    >"$tmp/sound.raw" 2>/dev/null &
parec_pid=$!

# The program starts once openbox manages the screen: a window mapped while openbox is still
# taking the screen over can stay unmapped for good (seen: no WM_STATE, never viewable).
openbox --sm-disable >/dev/null 2>&1 & wm_pid=$!
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
mkfifo "$tmp/heights"
"$program" --input "$tmp/heights" --max 40 --upper-limit 36 --stale-after 0 \
    2>"$tmp/stderr.log" & pid=$!
wid=
for _ in $(seq 100); do
    wid=$(xdotool search --all --onlyvisible --pid "$pid" --name '^钩子$' 2>/dev/null | head -n1) && [ -n "$wid" ] && break
    sleep 0.1
done
if [ -z "$wid" ]; then
    echo "no window of the program (pid $pid) was shown within 10 s; its errors:" >&2
    cat "$tmp/stderr.log" >&2
    exit 1
fi
sleep 3   # the intro
# The banner: 152 x 28 dialog units at (7, 222), from the dialog's 167 x 285.
eval "$(xdotool getwindowgeometry --shell "$wid")"
geometry="$(( 152 * WIDTH / 167 ))x$(( 28 * HEIGHT / 285 ))+$(( 7 * WIDTH / 167 ))+$(( 222 * HEIGHT / 285 ))"
# A writer held open throughout: the pipe never ends, the reading never turns lost.
exec 3>"$tmp/heights"
python3 bench/alarm_latency.py "$tmp/heights" "$tmp/sound.raw" "$wid" "$geometry" "$rounds"

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
measure() {
    sleep 2
    thread_snapshot "$pid" >"$tmp/t0"; w0=$(now_ms)
    sleep 10
    thread_snapshot "$pid" >"$tmp/t1"; w1=$(now_ms)
    echo "$1, over $(( (w1 - w0) / 1000 )) s (wake-ups a second, % of one core):"
    thread_report "$pid" "$tmp/t0" "$tmp/t1" $((w1 - w0))
}
echo 20 >&3
xdotool windowfocus --sync "$wid" key F2
measure "settled, no alarm"
echo 37 >&3
measure "an unacknowledged limit: flashing and sounding"
xdotool windowfocus --sync "$wid" key F2
measure "the limit acknowledged"
