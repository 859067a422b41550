#!/usr/bin/env bash
# Measures the time from Escape to the end of the process while the program reads heights
# from the network, in the states a site meets: connected to a broker, connecting to a host
# that drops packets (a listener whose queue is full), and polling a Modbus server that is
# gone; the demonstration beside them as the reference. The target is 0.1 s in every state.
#   bash bench/network_exit.sh [PATH/TO/liftview]     (default: the release build)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/under_x.sh "$@"
export QT_QPA_PLATFORM=xcb

tmp=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    rm -rf "$tmp"
}
trap cleanup EXIT
free_port() {
    /usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

broker_port=$(free_port)
printf 'listener %s 127.0.0.1\nallow_anonymous true\npersistence false\nuser %s\n' \
    "$broker_port" "$(id -un)" >"$tmp/broker.conf"
mosquitto -c "$tmp/broker.conf" >/dev/null 2>&1 & pids+=($!)
/usr/bin/python3 tests/e2e/unanswered_listener.py 3600 >"$tmp/hole" &
pids+=($!)
until [ -s "$tmp/hole" ]; do sleep 0.05; done
sleep 0.5
mosquitto_pub -h 127.0.0.1 -p "$broker_port" -q 1 -r -t bench/hook -m 37

# exit_after_escape LABEL ARGS...: starts the program, lets it settle, presses Escape and
# prints the time until the process has ended (polled every 2 ms).
exit_after_escape() {
    local label=$1
    shift
    "$program" "$@" 2>/dev/null & local pid=$!
    local wid
    wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^钩子$' | head -n1)
    xdotool windowfocus --sync "$wid"
    sleep 3
    local t0
    t0=$(date +%s%N)
    xdotool key Escape
    while kill -0 "$pid" 2>/dev/null && [ "$(ps -o stat= -p "$pid" | cut -c1)" != Z ]; do sleep 0.002; done
    local t1
    t1=$(date +%s%N)
    wait "$pid" || true
    printf '  %-34s %6.1f ms\n' "$label" "$(awk -v d=$((t1 - t0)) 'BEGIN {print d / 1e6}')"
}

echo "Escape to process exit (includes xdotool's key delivery):"
exit_after_escape "demonstration (reference)"
exit_after_escape "MQTT, connected" --input "mqtt://127.0.0.1:$broker_port/bench/hook"
exit_after_escape "MQTT, connecting, packets dropped" --input "mqtt://127.0.0.1:$(cat "$tmp/hole")/bench/hook"
exit_after_escape "Modbus TCP, server gone" --input "modbus-tcp://127.0.0.1:$(free_port)/1/0"
