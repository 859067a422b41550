# A real Mosquitto broker for end-to-end tests, on a free port of the loopback with a
# configuration of its own. Source after e2e_lib.sh.

# A TCP port nobody listens on now.
free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

port_open() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

# start_broker PORT [CONFIGURATION LINES...]: a broker listening on PORT (anonymous clients
# allowed unless the lines say otherwise); sets broker_pid. Its log is $work/broker.log.
start_broker() {
    local port=$1
    shift
    {
        echo "listener $port 127.0.0.1"
        echo "persistence false"
        # Started as root, the broker would become the user "mosquitto", who cannot read the
        # test's private files.
        echo "user $(id -un)"
        printf '%s\n' "$@"
        printf '%s\n' "$@" | grep -q '^allow_anonymous' || echo "allow_anonymous true"
    } >"$work/broker-$port.conf"
    mosquitto -c "$work/broker-$port.conf" >>"$work/broker.log" 2>&1 &
    broker_pid=$!
    wait_until 10 port_open "$port" || fail "the broker did not start: $(cat "$work/broker.log")"
}

stop_broker() {
    [ -n "${broker_pid:-}" ] || return 0
    kill -9 "$broker_pid" 2>/dev/null || true
    wait "$broker_pid" 2>/dev/null || true
    broker_pid=
}

# publish PORT TOPIC PAYLOAD [mosquitto_pub options...]: QoS 1, so the broker has it when
# this returns.
publish() {
    local port=$1 topic=$2 payload=$3
    shift 3
    mosquitto_pub -h 127.0.0.1 -p "$port" -q 1 -t "$topic" -m "$payload" "$@"
}

# logged TEXT: the program's log holds TEXT (a fixed string).
logged() { grep -qF -- "$1" "$work/program.log"; }
# logged_count TEXT: how many lines of the program's log hold TEXT.
logged_count() { grep -cF -- "$1" "$work/program.log" || true; }

# Milliseconds since the epoch.
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

stop_program() {
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
    app_pid=
}
