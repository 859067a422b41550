#!/usr/bin/env bash
# A network reading's age, recognised on the screen as the render tool draws it. MQTT: a
# broker that stays connected while the crane stops publishing turns the reading stale after
# --stale-after, and the next height makes it live again at that height. Modbus: a register
# that keeps its value is still answered at every poll, so the reading stays live however
# long the hook stands still.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/e2e_hook_probe.sh"
source "$(dirname "$0")/e2e_reading_frames.sh"
source "$(dirname "$0")/e2e_broker.sh"
server_pid=
publisher=
stop_publishing() {
    [ -n "$publisher" ] || return 0
    kill "$publisher" 2>/dev/null || true
    wait "$publisher" 2>/dev/null || true
    publisher=
}
trap 'stop_publishing; stop_broker; [ -z "$server_pid" ] || kill -9 "$server_pid" 2>/dev/null || true; cleanup' EXIT

model=(--min 0 --max 200)

# keep_publishing PORT HEIGHT: publishes HEIGHT twice a second until stop_publishing, so
# that the reading stays live however long a busy machine takes to show it.
keep_publishing() {
    (while publish "$1" crane/7/hook "$2"; do sleep 0.5; done) &
    publisher=$!
}

# --- MQTT ----------------------------------------------------------------------------------
port=$(free_port)
start_broker "$port"
start_program --input "mqtt://127.0.0.1:$port/crane/7/hook" "${model[@]}" --stale-after 2
find_gauge

reference live_120 --value 120
keep_publishing "$port" 120
expect_state 20 "the live reading 120 while the crane publishes" live_120
stop_publishing

read -r -a stale_120 <<<"$(stale_ages 120)"
expect_state 15 "the stale reading 120 after two seconds without a message" "${stale_120[@]}"
# Stale, not lost: the broker is still there.
! logged 'reading is lost' || fail "a quiet crane was taken for a lost broker: $(cat "$work/program.log")"

reference live_60 --value 60
keep_publishing "$port" 60
expect_state 20 "the live reading 60 after the crane publishes again" live_60
stop_publishing
stop_program
stop_broker

# --- Modbus TCP ----------------------------------------------------------------------------
port=$(free_port)
/usr/bin/python3 "$(dirname "$0")/modbus_server.py" "$port" 1 hr=10:75 >"$work/server.out" 2>"$work/server.log" &
server_pid=$!
listening() { grep -q listening "$work/server.out"; }
wait_until 30 listening || fail "the Modbus server did not start: $(cat "$work/server.log")"
start_program --input "modbus-tcp://127.0.0.1:$port/1/10" "${model[@]}" --stale-after 2
find_gauge
reference live_75 --value 75
expect_state 20 "the live reading 75 from the register" live_75
# Three times the stale time with the register unchanged: every poll is answered, and the
# reading is still live.
sleep 6
looks_like live_75 || fail "an unchanged register turned the reading stale"
echo "the gauge still shows the live reading 75 after six seconds of an unchanged register"
stop_program
echo "PASS"
