#!/usr/bin/env bash
# The alarm sounds through a real sound server: a PulseAudio server of the test's own with a
# null sink, whose monitor is recorded (parec) while the real program follows a named pipe:
# silence while normal, the warning's beep, silence after F3, the limit's continuous tone
# when the warning turns into a limit, silence after F3 again and while the limit's cause
# passes, the tone when the hook goes back beyond it, silence once acknowledged. Without
# a sound server the program runs on, says so once, and ends as always.
source "$(dirname "$0")/e2e_lib.sh"
pattern_of="$(dirname "$0")/sound_pattern.py"

pulse="$work/pulse"
mkdir -p "$pulse"
HOME="$pulse" XDG_RUNTIME_DIR="$pulse" PULSE_RUNTIME_PATH="$pulse/runtime" \
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes \
    -L "module-native-protocol-unix socket=$pulse/socket auth-anonymous=1" \
    -L "module-null-sink sink_name=alarms rate=8000 channels=1" >"$work/pulse.log" 2>&1 &
pulse_pid=$!
parec_pid=
trap 'kill $parec_pid "$pulse_pid" 2>/dev/null || true; cleanup' EXIT
export PULSE_SERVER="unix:$pulse/socket"
pulse_ready() { pactl info >/dev/null 2>&1; }
wait_until 30 pulse_ready || { cat "$work/pulse.log" >&2; fail "the sound server did not start"; }
parec -d alarms.monitor --raw --format=s16le --rate=8000 --channels=1 --latency-msec=20 \
    >"$work/sound.raw" 2>"$work/parec.log" &
parec_pid=$!

# sounds PATTERN: the last two seconds recorded are PATTERN (silence, beep or tone).
heard=
sounds() {
    heard=$(python3 "$pattern_of" "$work/sound.raw" 2)
    [ "$heard" = "$1" ]
}
expect_sound() {
    wait_until 20 sounds "$1" || fail "$2: heard $heard, not $1"
    echo "$2: $1"
}

mkfifo "$work/heights"
start_program --input "$work/heights" --max 40 --upper-warning 32 --upper-limit 36 \
    --stale-after 0
exec 3>"$work/heights"
echo 20 >&3
expect_sound silence "normal"
echo 33 >&3
expect_sound beep "in the warning zone"
xdotool windowfocus --sync "$wid"
xdotool key F3
expect_sound silence "the warning silenced"
echo 37 >&3
expect_sound tone "worse after silence: beyond the limit"
xdotool key F3
expect_sound silence "the limit silenced"
echo 33 >&3
watch_for 2 sounds silence || fail "back in the warning zone while silenced: heard $heard"
echo 37 >&3
expect_sound tone "beyond the limit again before it was acknowledged"
xdotool key F2
expect_sound silence "acknowledged"
grep -q "no sound device" "$work/program.log" && fail "a sound server was there: $(cat "$work/program.log")"
xdotool key Escape
wait_until 20 process_ended "$app_pid" || fail "Escape did not end the program"

# No sound server: the program runs, says so once, and the alarm is only shown.
PULSE_SERVER="unix:$work/no-server" start_program --input "$work/heights" --max 40 \
    --upper-limit 36 --stale-after 0
echo 37 >&3
wait_until 20 grep -q "no sound device" "$work/program.log" ||
    fail "no word of the missing sound server: $(cat "$work/program.log")"
[ "$(grep -c "no sound device" "$work/program.log")" -eq 1 ] || fail "the notice came more than once"
xdotool windowfocus --sync "$wid"
xdotool key Escape
wait_until 20 process_ended "$app_pid" || fail "Escape did not end the program without sound"
code=0
wait "$app_pid" || code=$?
[ "$code" -eq 0 ] || fail "the program ended with $code without sound"
echo "PASS"
