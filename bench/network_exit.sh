#!/usr/bin/env bash
# Measures the time from Escape to the end of the process while the program reads heights
# from the network, in the states a site meets: connected to a broker, connecting to a host
# that drops packets (a listener whose queue is full) over MQTT and over Modbus, and polling
# a Modbus server that is gone; the demonstration beside them as the reference. The clock
# starts when the key press is sent to the X server (bench/escape_to_exit.py) and stops when
# the program's parent learns of its end. The target is 0.1 s in every state.
#   bash bench/network_exit.sh [PATH/TO/liftview]     (default: the release build)
# LIFTVIEW_BENCH_RUNS sets the runs per state (default 7).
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

# exit_after_escape LABEL ARGS...: starts the program RUNS times, presses Escape once it has
# settled, and prints the times from the key press to the process's end (sorted), with their
# median and worst. Any exit code but 0 is a failure.
runs=${LIFTVIEW_BENCH_RUNS:-7}
exit_after_escape() {
    local label=$1
    shift
    local times=() i line
    for ((i = 0; i < runs; i++)); do
        line=$(/usr/bin/python3 bench/escape_to_exit.py 2 "$program" "$@")
        [ "${line#* }" = 0 ] || { echo "$label: exit code ${line#* }" >&2; exit 1; }
        times+=("${line% *}")
    done
    printf '%s\n' "${times[@]}" | sort -n | awk -v label="$label" '
        { t[NR] = $1; all = all sprintf(" %5.1f", $1) }
        END { printf "  %-40s median %5.1f  worst %5.1f  (%s )\n", label, t[int((NR + 1) / 2)], t[NR], all }'
}

echo "Escape to process exit, ms, $runs runs each (key press sent -> exit seen by the parent):"
exit_after_escape "demonstration (reference)"
exit_after_escape "MQTT, connected" --input "mqtt://127.0.0.1:$broker_port/bench/hook"
exit_after_escape "MQTT, connecting, packets dropped" --input "mqtt://127.0.0.1:$(cat "$tmp/hole")/bench/hook"
# Namespaces of the program's own whose name server never answers (root only).
if /usr/bin/python3 tests/e2e/unanswered_resolver.py true; then
    LIFTVIEW_BENCH_WRAPPER="/usr/bin/python3 tests/e2e/unanswered_resolver.py" \
        exit_after_escape "MQTT, name lookup unanswered" --input "mqtt://crane-broker.example/bench/hook"
else
    echo "  (MQTT, name lookup unanswered: needs root for its namespaces; not measured)"
fi
exit_after_escape "Modbus TCP, connecting, packets dropped" --input "modbus-tcp://127.0.0.1:$(cat "$tmp/hole")/1/0"
exit_after_escape "Modbus TCP, server gone" --input "modbus-tcp://127.0.0.1:$(free_port)/1/0"
