#!/usr/bin/env bash
# Heights from the crane's own buses, drawn by the real program:
#   - Modbus RTU on one end of a socat pseudo-terminal pair, a pymodbus serial server on the
#     other: the register with scale and offset; the server silent: lost (无应答); the line
#     gone: the hook waits; line and server back: the hook follows the new value;
#   - CANopen on Qt's virtualcan bus (on a free port), a DS-406 encoder sent by a small Qt
#     program among other traffic: the position; the heartbeat stopped: lost (心跳中断); an
#     emergency: lost with its code (紧急报文 0x4210).
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/e2e_hook_probe.sh"
source "$(dirname "$0")/e2e_broker.sh"
source "$(dirname "$0")/e2e_reading_frames.sh"
model=(--min 0 --max 200)
sender_program="$(dirname "$program")/../tests/e2e/liftview_can_sender"
socat_pid=
server_pid=
sender_pid=
beat_pid=
stop_pid() {
    [ -n "$1" ] || return 0
    kill -9 "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}
stop_all() {
    stop_pid "$beat_pid"
    stop_pid "$sender_pid"
    stop_pid "$server_pid"
    stop_pid "$socat_pid"
}
trap 'stop_all; cleanup' EXIT

# --- Modbus RTU ---------------------------------------------------------------------------
open_line() {
    rm -f "$work/ttyHoist" "$work/ttyEncoder"
    socat "pty,raw,echo=0,link=$work/ttyHoist" "pty,raw,echo=0,link=$work/ttyEncoder" &
    socat_pid=$!
    line_up() { [ -e "$work/ttyHoist" ] && [ -e "$work/ttyEncoder" ]; }
    wait_until 10 line_up || fail "socat did not open the line"
}
start_server() {
    : >"$work/server.out"
    /usr/bin/python3 "$(dirname "$0")/modbus_server.py" "serial:$work/ttyEncoder" 1 "$@" \
        >"$work/server.out" 2>"$work/server.log" &
    server_pid=$!
    listening() { grep -q listening "$work/server.out"; }
    wait_until 30 listening || fail "the Modbus server did not start: $(cat "$work/server.log")"
}

open_line
start_server hr=10:1234
start_program --input "modbus-rtu://$work/ttyHoist/1/10?baud=19200&parity=none" \
    --scale 0.1 --offset 5 --poll 0.1 --timeout 0.3 "${model[@]}"
find_gauge
wait_for_hook 128.4 0 200

stop_pid "$server_pid"
server_pid=
wait_until 10 logged 'no answer within 0.3 s; the reading is lost until the device answers' ||
    fail "the silent device was not told as unanswered: $(cat "$work/program.log")"
reference silent --value 128.4 --state lost --reason 无应答
expect_state 10 "the silent device under the gauge" silent

# The adapter pulled, then back with the device: the hook follows its new value.
stop_pid "$socat_pid"
sleep 2
open_line
start_server hr=10:1750
wait_until 40 logged 'connected again' || fail "the device was not read again: $(cat "$work/program.log")"
wait_for_hook 180 0 200
[ "$(logged_count 'reading is lost')" -eq 1 ] ||
    fail "the outage was told more than once: $(cat "$work/program.log")"
stop_program
stop_pid "$server_pid"
stop_pid "$socat_pid"
server_pid=
socat_pid=

# --- CANopen ------------------------------------------------------------------------------
can_port=$(free_port)
interface="tcp://127.0.0.1:$can_port/can0"
# The program first: its virtualcan plugin serves the bus on the port.
start_program --input "canopen://virtualcan:$interface/5" --scale 0.001 \
    --heartbeat-timeout 0.5 "${model[@]}"
find_gauge
mkfifo "$work/frames"
"$sender_program" virtualcan "$interface" <"$work/frames" >"$work/sender.out" 2>&1 &
sender_pid=$!
exec 3>"$work/frames"
sender_ready() { grep -q ready "$work/sender.out"; }
wait_until 20 sender_ready || fail "the CAN sender did not join the bus: $(cat "$work/sender.out")"
# Heartbeats of node 5 and 6 with their PDOs, and J1939 traffic, ten times a second.
beat() {
    while sleep 0.1; do
        echo "705 05" >&3 && echo "185 $1" >&3 && echo "706 05" >&3 && echo "186 10270000" >&3 &&
            echo "18FEF100 FF0019FFFFFFFFFF x" >&3 || return
    done
}
beat 58980100 &  # 0x00019858 = 104536 mm
beat_pid=$!
wait_for_hook 104.536 0 200

# The heartbeat stops (and with it the PDOs here): lost, named under the gauge.
stop_pid "$beat_pid"
beat_pid=
wait_until 10 logged 'no heartbeat from node 5 within 0.5 s; the reading is lost' ||
    fail "the stopped heartbeat was not noticed: $(cat "$work/program.log")"
reference no_heartbeat --value 104.536 --state lost --reason 心跳中断
expect_state 10 "the stopped heartbeat under the gauge" no_heartbeat

# Beating again with a new position, then an emergency: lost with its code.
beat 20A10100 &  # 0x0001A120 = 106784 mm
beat_pid=$!
wait_for_hook 106.784 0 200
echo "85 1042090000000000" >&3
wait_until 10 logged 'sent the emergency 0x4210 (temperature)' ||
    fail "the emergency was not noticed: $(cat "$work/program.log")"
reference emergency --value 106.784 --state lost --reason "紧急报文 0x4210"
expect_state 10 "the emergency under the gauge" emergency
stop_program
echo "PASS"
