#!/usr/bin/env bash
# The recorder in the real program: heights from a named pipe with alarms raised, cleared and
# acknowledged by a real key press, and heights from a real broker that goes away, read back
# by liftview-log and compared line by line with what was sent; a program killed (SIGKILL)
# during a flood leaves a recording that opens, verifies and misses at most the last second;
# frames drawn by the render tool from the recording match the screen at the same moments;
# a settled program with recording on wakes no thread; a full disk (a small tmpfs) shows a notice while the hook goes on, and the recording says
# when it resumed.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/e2e_hook_probe.sh"
source "$(dirname "$0")/e2e_broker.sh"
source "$(dirname "$0")/e2e_reading_frames.sh"
model=()
small=
unmount_small() { [ -z "$small" ] || umount "$small" 2>/dev/null || true; }
trap 'stop_broker; unmount_small; cleanup' EXIT

log_tool=$(dirname "$render_tool")/liftview-log
[ -x "$log_tool" ] || fail "no liftview-log beside $render_tool"
whole_day=(--from 2000-01-01T00:00:00Z --to 2100-01-01T00:00:00Z --utc)

# The events' fields after the time, for comparing with what the run should have written.
events_of() { "$log_tool" export "$1" "${whole_day[@]}" --events | tr -d '\r' | tail -n +2 | cut -d, -f2-; }
# The heights once a second, each run of the same height as one line.
heights_of() { "$log_tool" export "$1" "${whole_day[@]}" --heights | tr -d '\r' | tail -n +2 | cut -d, -f2 | uniq; }
expect_same() {
    diff -u "$2" "$3" >"$work/diff.txt" || { cat "$work/diff.txt" >&2; fail "$1"; }
}
verified() { "$log_tool" verify "$1" >"$work/verify.txt" || fail "verify: $(cat "$work/verify.txt")"; }

# --- A named pipe, alarms and a key press ------------------------------------------------
mkfifo "$work/heights"
start_program --input "$work/heights" --min 0 --max 40 --upper-warning 30 --upper-limit 35 \
    --stale-after 0 --no-sound --record "$work/pipe.db"
exec 3>"$work/heights"
find_gauge
# The newest height the recording FILE holds (the threshold lines cross the hook probe's
# column, so the recording itself tells when a height has come).
last_recorded() {
    python3 -c 'import sqlite3, sys
row = sqlite3.connect(sys.argv[1]).execute("SELECT height FROM heights ORDER BY id DESC LIMIT 1").fetchone()
print("%g" % row[0] if row else "none")' "$1" 2>/dev/null
}
recorded_is() { [ "$(last_recorded "$1")" = "$2" ]; }
# Each height held longer than a second, so that once a second shows every one of them.
# Once the hook rests, a photograph of the gauge and its time: the render tool draws the
# same frame from the recording afterwards.
for h in 10 31 36 12; do
    echo "$h" >&3
    wait_until 10 recorded_is "$work/pipe.db" "$h" || fail "height $h was not recorded"
    sleep 1.5
    date -u +%Y-%m-%dT%H:%M:%S.%3NZ >"$work/at_$h.txt"
    shot "$work/at_$h.png"
    crop "$work/at_$h.png" "$gauge" "$work/seen_$h.png"
done
# Both alarms stand cleared, waiting for the operator: F2 lets them go.
xdotool windowfocus --sync "$wid"
xdotool key F2
sleep 1.2
# Settled, nothing standing, recording on: no thread of the program wakes (each wake-up is a
# voluntary context switch of one of its threads), the recorder's writer included.
wakeups() { awk '/^voluntary_ctxt_switches:/ {n += $2} END {print n}' /proc/"$app_pid"/task/*/status; }
quiet_for_a_moment() { local start; start=$(wakeups); sleep 0.5; [ "$(wakeups)" -eq "$start" ]; }
wait_until 20 quiet_for_a_moment || fail "the recording program never stopped waking"
before=$(wakeups)
sleep 2
after=$(wakeups)
[ "$after" -eq "$before" ] || fail "the settled recording program woke $((after - before)) times in 2 s"
exec 3>&-
stop_program
verified "$work/pipe.db"
printf '%s\n' 10 31 36 12 >"$work/sent.txt"
heights_of "$work/pipe.db" >"$work/recorded.txt"
expect_same "the recorded heights are not the heights sent" "$work/sent.txt" "$work/recorded.txt"
version=$("$program" --version | awk '{print $NF}')
cat >"$work/expected_events.txt" <<EOT
start,liftview,$version,,,,m
setting,min,0,,,,
setting,max,40,,,,
setting,unit,m,,,,
setting,caption,高度,,,,
setting,upper-warning,30,,,,
setting,upper-limit,35,,,,
setting,stale-after,0,,,,
setting,hysteresis,0,,,,
state,reading,waiting,,,,m
state,reading,live,waiting,,10,m
zone,height,normal,,,10,m
alarm,warning,raised,gone,,31,m
zone,height,warning,normal,,31,m
alarm,limit,raised,gone,,36,m
zone,height,limit,warning,,36,m
alarm,warning,cleared,active-unacknowledged,,12,m
alarm,limit,cleared,active-unacknowledged,,12,m
zone,height,normal,limit,,12,m
alarm,warning,acknowledged,cleared-unacknowledged,,12,m
alarm,limit,acknowledged,cleared-unacknowledged,,12,m
stop,liftview,,,,12,m
EOT
events_of "$work/pipe.db" >"$work/recorded_events.txt"
expect_same "the recorded events are not what the display showed" \
    "$work/expected_events.txt" "$work/recorded_events.txt"
for h in 10 31 36 12; do
    at=$(cat "$work/at_$h.txt")
    "$render_tool" gauge --from-log "$work/pipe.db" --at "$at" --size "${gw}x${gh}" \
        -o "$work/drawn_$h.png" || fail "the render tool could not draw the recording at $at"
    off=$(differing_pixels "$work/drawn_$h.png" "$work/seen_$h.png")
    [ "$off" -le 10 ] || fail "at $at the screen and the recording's frame differ in $off pixels"
    echo "at $at ($h m): the recording's frame matches the screen"
done
"$log_tool" summary "$work/pipe.db" --utc | tee "$work/summary.txt"
grep -qx '  limit: 1' "$work/summary.txt" || fail "the summary misses the limit alarm"

# --- The same recording replayed, driven by real key presses --------------------------------
# The stop's time, and times before it, as ISO 8601 for the render tool.
stop_at=$("$log_tool" export "$work/pipe.db" "${whole_day[@]}" --events | tr -d '\r' | tail -n 1 | cut -d, -f1)
before_stop() { python3 -c 'import datetime, sys
t = datetime.datetime.fromisoformat(sys.argv[1].replace("Z", "+00:00")) - datetime.timedelta(seconds=float(sys.argv[2]))
print(t.strftime("%Y-%m-%dT%H:%M:%S.") + "%03dZ" % (t.microsecond // 1000))' "$stop_at" "$1"; }
cp "$work/pipe.db" "$work/pipe-before-replay.db"
# From the stop: the replay stands at the recording's end at once.
start_program --replay "$work/pipe.db" --from "$stop_at"
find_gauge
replay_frame() {
    "$render_tool" gauge --from-log "$work/pipe.db" --at "$1" --size "${gw}x${gh}" \
        -o "$work/$2.png" || fail "the render tool could not draw the recording at $1"
}
replay_frame "$stop_at" replay_end
expect_state 20 "the recording's last frame in the replay" replay_end
mark_pixels() {
    shot "$work/mark.png"
    convert "$work/mark.png" -fill black +opaque '#1E5AA8' -fill white -opaque '#1E5AA8' \
        -format '%[fx:round(mean*w*h)]' info:
}
[ "$(mark_pixels)" -gt 1000 ] || fail "no replay mark on screen"
# Paused at the end, ten seconds back: the frame of that moment.
xdotool windowfocus --sync "$wid"
xdotool key space
xdotool key Left
replay_frame "$(before_stop 10)" replay_back_10
expect_state 10 "the frame ten seconds before the stop after Left" replay_back_10
# Home: the start, where the reading waits; then 100x and Space: the end again at once.
xdotool key Home
xdotool key 3
xdotool key space
expect_state 10 "the last frame again at 100x" replay_end
stop_program
cmp -s "$work/pipe.db" "$work/pipe-before-replay.db" || fail "the replay changed the recording"
echo "replay: mark, pause, seek, start, speed checked"

# --- A broker that goes away -----------------------------------------------------------
port=$(free_port)
start_broker "$port"
start_program --input "mqtt://127.0.0.1:$port/crane/7/hook" --min 0 --max 60 \
    --record "$work/mqtt.db"
find_gauge
for h in 20 45.5 7; do
    publish "$port" crane/7/hook "$h"
    wait_for_hook "$h" 0 60
    sleep 1.2
done
stop_broker
lost_recorded() { events_of "$work/mqtt.db" | grep -q '^state,reading,lost,live,'; }
wait_until 20 lost_recorded || fail "the lost broker was not recorded: $(events_of "$work/mqtt.db")"
stop_program
verified "$work/mqtt.db"
printf '%s\n' 20 45.5 7 >"$work/sent.txt"
heights_of "$work/mqtt.db" >"$work/recorded.txt"
expect_same "the broker's heights are not recorded as sent" "$work/sent.txt" "$work/recorded.txt"
events_of "$work/mqtt.db" | grep '^state,' >"$work/states.txt"
lost_line=$(grep '^state,reading,lost,' "$work/states.txt")
[ -n "$(echo "$lost_line" | cut -d, -f5)" ] || fail "the lost state has no reason: $lost_line"
echo "recorded: $lost_line"

# --- SIGKILL during a flood ------------------------------------------------------------
mkfifo "$work/flood"
start_program --input "$work/flood" --min 0 --max 100 --stale-after 0 --record "$work/kill.db"
# Each height is the seconds since the flood began, so the last one kept tells its age.
python3 - "$work/flood" "$work/killed_at" "$app_pid" <<'PY' &
import os, signal, sys, time
pipe, stamp, pid = sys.argv[1], sys.argv[2], int(sys.argv[3])
start = time.monotonic()
with open(pipe, "w") as out:
    while time.monotonic() - start < 6:
        out.write("%.3f\n" % (time.monotonic() - start))
        out.flush()
        time.sleep(0.005)
    at = time.monotonic() - start
    os.kill(pid, signal.SIGKILL)
open(stamp, "w").write("%.3f\n" % at)
PY
flood_pid=$!
wait "$flood_pid" || true
wait "$app_pid" 2>/dev/null || true
app_pid=
verified "$work/kill.db"
last=$("$log_tool" export "$work/kill.db" "${whole_day[@]}" --events | tr -d '\r' | tail -n 1)
echo "last event before the kill: $last"
last_height=$(last_recorded "$work/kill.db")
killed_at=$(cat "$work/killed_at")
echo "killed at $killed_at s; the last height kept was sent at $last_height s"
# A second of batching, and the pipe and the frame that bring a height in.
awk -v k="$killed_at" -v h="$last_height" 'BEGIN { exit !(k - h <= 1.3) }' ||
    fail "the killed program lost $(awk -v k="$killed_at" -v h="$last_height" 'BEGIN { print k - h }') s"

# --- A full disk ---------------------------------------------------------------------------
small="$work/small"
mkdir -p "$small"
if ! mount -t tmpfs -o size=640k tmpfs "$small" 2>"$work/mount.log"; then
    small=
    echo "SKIP full disk: no tmpfs can be mounted here ($(cat "$work/mount.log"))"
    exit 0
fi
mkfifo "$work/more"
start_program --input "$work/more" --min 0 --max 40 --stale-after 0 --record "$small/r.db"
exec 3>"$work/more"
find_gauge
echo 5 >&3
wait_for_hook 5 0 40
sleep 1.5
# Fill what is left, then more heights: the next batch finds no room.
dd if=/dev/zero of="$small/filler" bs=4k 2>/dev/null || true
notice_pixels() {
    shot "$work/notice.png"
    convert "$work/notice.png" -fill black +opaque '#FFD800' -fill white -opaque '#FFD800' \
        -format '%[fx:round(mean*w*h)]' info:
}
notice_shown() { [ "$(notice_pixels)" -gt 1000 ]; }
n=0
until notice_shown; do
    n=$((n + 1))
    [ "$n" -lt 100 ] || fail "no notice on screen with the disk full"
    echo "$((10 + n % 20))" >&3
    sleep 0.2
done
# The display goes on.
echo 33 >&3
wait_for_hook 33 0 40
# Room again: the notice goes, and the recording says it resumed.
rm -f "$small/filler"
echo 21 >&3
notice_gone() { [ "$(notice_pixels)" -lt 100 ]; }
wait_until 20 notice_gone || fail "the notice stayed after the disk had room again"
wait_for_hook 21 0 40
exec 3>&-
stop_program
verified "$small/r.db"
events_of "$small/r.db" | grep '^recording,' >"$work/trouble.txt" || true
cat "$work/trouble.txt"
grep -q '^recording,file,failed,' "$work/trouble.txt" || fail "the failure was not recorded"
grep -q '^recording,file,resumed,failed,' "$work/trouble.txt" || fail "the resumption was not recorded"
recorded_is "$small/r.db" 21 || fail "the height after the disk had room is not recorded"
echo "recorder: pipe, broker, kill and full disk checked"
