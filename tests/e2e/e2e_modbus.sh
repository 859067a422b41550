#!/usr/bin/env bash
# Heights from a real Modbus TCP server (Debian's python3-pymodbus): a holding register read
# with scale and offset, an input register, int32 and float32 in both word orders; an
# exception reply loses the reading with the reason; the server stopped: lost; started
# again: the hook follows its new value.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/e2e_hook_probe.sh"
source "$(dirname "$0")/e2e_broker.sh"
source "$(dirname "$0")/e2e_reading_frames.sh"
model=(--min 0 --max 200)
server_pid=
stop_server() {
    [ -n "$server_pid" ] || return 0
    kill -9 "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    server_pid=
}
trap 'stop_server; cleanup' EXIT

# start_server PORT REGISTERS...: unit 1 of a server on PORT (see modbus_server.py).
start_server() {
    local port=$1
    shift
    # Emptied first: the server's own redirection may come after the wait below has read
    # the last server's "listening".
    : >"$work/server.out"
    /usr/bin/python3 "$(dirname "$0")/modbus_server.py" "$port" 1 "$@" >"$work/server.out" 2>"$work/server.log" &
    server_pid=$!
    listening() { grep -q listening "$work/server.out"; }
    wait_until 30 listening || fail "the Modbus server did not start: $(cat "$work/server.log")"
}

port=$(free_port)
registers=(hr=10:1234 ir=5:77 hr=20:0,150 hr=30:150,0 hr=40:0x4216,0 hr=50:0,0x4216)
start_server "$port" "${registers[@]}"
base="modbus-tcp://127.0.0.1:$port/1"

# height = raw × scale + offset: 1234 × 0.1 + 5
start_program --input "$base/10" --scale 0.1 --offset 5 --min 0 --max 200
find_gauge
wait_for_hook 128.4 0 200
stop_program

# Each format and word order: the value the registers hold.
while read -r address height options; do
    # shellcheck disable=SC2086
    start_program --input "$base/$address" $options --min 0 --max 200
    find_gauge
    wait_for_hook "$height" 0 200
    stop_program
done <<'CASES'
5  77   --register input
20 150  --format int32
30 150  --format int32 --word-order little
40 37.5 --format float32
50 37.5 --format float32 --word-order little
CASES

# An exception reply (a register the server does not have): lost, with the reason, told
# once; the device is at fault, not the connection, which stays (one connection, never a
# new one a second) while the read is tried again at the back-off.
start_program --input "$base/500" --min 0 --max 200
wait_until 10 logged 'exception illegal data address; the reading is lost' ||
    fail "an exception reply did not lose the reading: $(cat "$work/program.log")"
grep -F 'reading is lost' "$work/program.log"
find_gauge
reference exception_2 --state lost --reason "设备异常 2"
expect_state 10 "the device's exception under the gauge" exception_2
connections=$(for _ in 1 2 3 4 5 6; do
    ss -tn state established "( dport = :$port )" | awk 'NR > 1 { print $3 }'
    sleep 1
done | sort -u | wc -l)
echo "connections to the server in 6 s of exception replies: $connections"
[ "$connections" -eq 1 ] || fail "the exception replies were answered with new connections: $connections"
[ "$(logged_count 'reading is lost')" -eq 1 ] ||
    fail "the exception was reported more than once: $(cat "$work/program.log")"
! logged 'connected again' || fail "'connected again' without a good reply"
stop_program

# A slow gateway (answers after 1.5 s): never read with the default request time of 1 s
# (no answer), read with --timeout 2.
stop_server
start_server "$port" delay=1.5 hr=10:1234
start_program --input "$base/10" --scale 0.1 --offset 5 --poll 0.5 --min 0 --max 200
wait_until 20 logged 'no answer within 1 s' ||
    fail "a slow server was not told as unanswered: $(cat "$work/program.log" "$work/server.log")"
stop_program
start_program --input "$base/10" --scale 0.1 --offset 5 --poll 0.5 --timeout 2 --min 0 --max 200
find_gauge
wait_for_hook 128.4 0 200
! logged 'reading is lost' || fail "a server within --timeout lost the reading: $(cat "$work/program.log")"
stop_program
stop_server
start_server "$port" "${registers[@]}"

# Nobody at the port, and a host that does not exist: each says what it is.
logged_like() { grep -qE -- "$1" "$work/program.log"; }
closed=$(free_port)
start_program --input "modbus-tcp://127.0.0.1:$closed/1/10" --min 0 --max 200
wait_until 10 logged_like "127.0.0.1:$closed/1/10: .*refused" ||
    fail "a closed port was not told as refused: $(cat "$work/program.log")"
find_gauge
reference refused --state lost --reason 连接被拒
expect_state 10 "the refusal under the gauge" refused
stop_program
start_program --input "modbus-tcp://nosuchhost.invalid/1/10" --min 0 --max 200
wait_until 20 logged_like "nosuchhost.invalid:502/1/10: .*[Hh]ost not found" ||
    fail "an unknown host was not told as not found: $(cat "$work/program.log")"
find_gauge
reference not_found --state lost --reason 找不到主机
expect_state 10 "the unknown host under the gauge" not_found
stop_program

# The server stopped: lost; started again with a new value: the hook follows it.
start_program --input "$base/10" --scale 0.1 --offset 5 --poll 0.1 --min 0 --max 200
find_gauge
wait_for_hook 128.4 0 200
stop_server
wait_until 10 logged 'the reading is lost until the server answers' ||
    fail "the stopped server was not noticed: $(cat "$work/program.log")"
grep -F 'reading is lost' "$work/program.log"
# The screen names the fault under the gauge, as the render tool draws it.
reference lost_dropped --value 128.4 --state lost --reason 连接中断
expect_state 10 "the lost reading with its reason" lost_dropped
start_server "$port" hr=10:1750
wait_until 40 logged 'connected again' || fail "the program did not connect again"
wait_for_hook 180 0 200
[ "$(logged_count 'reading is lost')" -eq 1 ] ||
    fail "the outage was reported more than once: $(cat "$work/program.log")"
stop_program
echo "PASS"
