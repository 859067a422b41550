#!/usr/bin/env bash
# The MQTT connection's safety: a broker that requires a password (its file made by
# mosquitto_passwd) is reached with --password-file and with LIFTVIEW_MQTT_PASSWORD, a wrong
# password is a clear error and a lost reading, not a crash; mqtts with a CA made here by
# openssl: verified, it works; a broker whose certificate comes from another CA is refused.
# Escape ends the program at once while it connects to an address that drops packets, and
# while the broker's name server never answers; a broker that drops packets loses the reading
# once the connect has gone unanswered too long.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/e2e_hook_probe.sh"
source "$(dirname "$0")/e2e_broker.sh"
blackhole_pid=
trap 'stop_broker; [ -z "$blackhole_pid" ] || kill "$blackhole_pid" 2>/dev/null || true; cleanup' EXIT

# publish_until_hook PORT VALUE [PUBLISH OPTIONS]: fresh heights (a retained one is of
# unknown age, drawn stale) every half second until the hook stands at VALUE.
publish_until_hook() {
    local port=$1 value=$2
    shift 2
    (while publish "$port" crane/7/hook "$value" "$@"; do sleep 0.5; done) &
    local feeder=$!
    wait_for_hook "$value" 0 200
    kill "$feeder" 2>/dev/null || true
    wait "$feeder" 2>/dev/null || true
}

# --- Passwords ---------------------------------------------------------------------------
port=$(free_port)
mosquitto_passwd -c -b "$work/passwd" crane7 'right horse' >/dev/null
start_broker "$port" "allow_anonymous false" "password_file $work/passwd"
url="mqtt://crane7@127.0.0.1:$port/crane/7/hook"
printf 'right horse\n' >"$work/password"
auth=(-u crane7 -P 'right horse')

start_program --input "$url" --password-file "$work/password" --min 0 --max 200
find_gauge
wait_until 10 port_open "$port"
publish_until_hook "$port" 150 "${auth[@]}"
stop_program

LIFTVIEW_MQTT_PASSWORD='right horse' start_program --input "$url" --min 0 --max 200
publish_until_hook "$port" 60 "${auth[@]}"
stop_program

LIFTVIEW_MQTT_PASSWORD='wrong' start_program --input "$url" --min 0 --max 200
wait_until 10 logged 'not authorised' ||
    fail "a wrong password gave no clear error: $(cat "$work/program.log")"
grep -F 'not authorised' "$work/program.log"
kill -0 "$app_pid" || fail "a wrong password ended the program"
stop_program
stop_broker

# --- TLS -----------------------------------------------------------------------------------
make_ca() {  # make_ca NAME: a CA key and self-signed certificate
    openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=$1" \
        -keyout "$work/$1.key" -out "$work/$1.pem" 2>/dev/null
}
make_ca site-ca
make_ca other-ca
openssl req -newkey rsa:2048 -nodes -subj "/CN=127.0.0.1" \
    -keyout "$work/server.key" -out "$work/server.csr" 2>/dev/null
printf 'subjectAltName=IP:127.0.0.1\n' >"$work/san.ext"
openssl x509 -req -in "$work/server.csr" -CA "$work/site-ca.pem" -CAkey "$work/site-ca.key" \
    -CAcreateserial -days 2 -extfile "$work/san.ext" -out "$work/server.pem" 2>/dev/null

tls_port=$(free_port)
port=$(free_port)
start_broker "$port" "listener $tls_port 127.0.0.1" "cafile $work/site-ca.pem" \
    "certfile $work/server.pem" "keyfile $work/server.key"
wait_until 10 port_open "$tls_port" || fail "the TLS listener did not start"
tls_url="mqtts://127.0.0.1:$tls_port/crane/7/hook"

start_program --input "$tls_url" --cafile "$work/site-ca.pem" --min 0 --max 200
find_gauge
publish_until_hook "$port" 110
# A retained height for the refusal below, which must never show it.
publish "$port" crane/7/hook 110 -r
stop_program

# A CA file that cannot be read: an error before any window, exit code 1.
set +e
"$program" --input "$tls_url" --cafile "$work/missing.pem" >"$work/nocafile.log" 2>&1
code=$?
set -e
[ "$code" -eq 1 ] || fail "a missing CA file ended the program with $code, not 1"
grep -F "cannot read the CA file" "$work/nocafile.log" || fail "no clear message for a missing CA file"

start_program --input "$tls_url" --cafile "$work/other-ca.pem" --min 0 --max 200
wait_until 10 logged 'the reading is lost until the broker answers' ||
    fail "a broker certified by another CA was not refused: $(cat "$work/program.log")"
grep -F 'reading is lost' "$work/program.log"
grep -q 'certificate is not trusted' "$work/program.log" ||
    fail "the refusal does not say the certificate is not trusted: $(cat "$work/program.log")"
# The retained 110 must never have reached the gauge: without a value the gauge shows no
# hook at all (a reading lost before its first value).
find_gauge
no_hook() {
    shot "$work/hook.png"
    [ "$(measured_hook_top "$work/hook.png")" = none ]
}
wait_until 20 no_hook || fail "a hook shows although no height was ever received"
stop_program
stop_broker

# Each fault of the broker's certificate has a reason of its own: a certificate for another
# host, and one whose time is over (the untrusted CA is told above).
openssl req -newkey rsa:2048 -nodes -subj "/CN=wrong.example" \
    -keyout "$work/wrong.key" -out "$work/wrong.csr" 2>/dev/null
printf 'subjectAltName=DNS:wrong.example\n' >"$work/wrong.ext"
openssl x509 -req -in "$work/wrong.csr" -CA "$work/site-ca.pem" -CAkey "$work/site-ca.key" \
    -CAcreateserial -days 2 -extfile "$work/wrong.ext" -out "$work/wrong.pem" 2>/dev/null
openssl x509 -req -in "$work/server.csr" -CA "$work/site-ca.pem" -CAkey "$work/site-ca.key" \
    -CAcreateserial -days -1 -extfile "$work/san.ext" -out "$work/expired.pem" 2>/dev/null
while read -r cert key says; do
    tls_port=$(free_port)
    port=$(free_port)
    start_broker "$port" "listener $tls_port 127.0.0.1" "cafile $work/site-ca.pem" \
        "certfile $work/$cert" "keyfile $work/$key"
    wait_until 10 port_open "$tls_port" || fail "the TLS listener did not start"
    start_program --input "mqtts://127.0.0.1:$tls_port/crane/7/hook" --cafile "$work/site-ca.pem"
    wait_until 10 logged "$says" || fail "$cert was not told as '$says': $(cat "$work/program.log")"
    grep -F "$says" "$work/program.log"
    [ "$(logged_count 'reading is lost')" -eq 1 ] || fail "the outage was told more than once"
    stop_program
    stop_broker
done <<CASES
wrong.pem wrong.key does not name the host 127.0.0.1
expired.pem server.key certificate is out of its time
CASES

# A CA file that holds no certificate (the key file given by mistake): exit code 1 at start.
set +e
"$program" --input "$tls_url" --cafile "$work/site-ca.key" >"$work/keyfile.log" 2>&1
code=$?
set -e
[ "$code" -eq 1 ] || fail "a key file as the CA file ended the program with $code, not 1"
grep -F "holds no PEM certificate" "$work/keyfile.log" || fail "no clear message for a key file"

# A user named in the address with no password given: a usage error naming the user.
set +e
env -u LIFTVIEW_MQTT_PASSWORD "$program" --input "mqtt://crane7@127.0.0.1:1/crane/7/hook" \
    >"$work/nopassword.log" 2>&1
code=$?
set -e
[ "$code" -eq 2 ] || fail "a user without a password ended the program with $code, not 2"
grep -F "the user crane7 needs a password" "$work/nopassword.log" ||
    fail "no clear message for a user without a password"

# --- Escape while the connect goes unanswered -------------------------------------------
# A listener whose queue is full (unanswered_listener.py): a connect to it waits for minutes.
python3 "$(dirname "$0")/unanswered_listener.py" 600 >"$work/blackhole.port" &
blackhole_pid=$!
has_port() { [ -s "$work/blackhole.port" ]; }
wait_until 20 has_port || fail "the dropping listener did not start"
hole=$(cat "$work/blackhole.port")
start_program --input "mqtt://127.0.0.1:$hole/crane/7/hook"
# Bounded: a focus request that is never granted would wait for ever.
timeout 10 xdotool windowfocus --sync "$wid" || true
# The program is inside its connect now: nothing has been said of the broker.
sleep 0.5
! logged 'reading is lost' || fail "the dropped connect ended early: $(cat "$work/program.log")"
pressed_at=$(now_ms)
xdotool key Escape
wait_until 10 process_ended "$app_pid" || fail "Escape did not end the program while it connects"
took=$(( $(now_ms) - pressed_at ))
wait "$app_pid"
code=$?
app_pid=
echo "Escape while connecting: exit $code after ${took} ms (as polled)"
[ "$code" -eq 0 ] || fail "the program ended with $code"
# A wait on the connecting thread would take minutes; this bound only allows for a loaded
# machine and a sanitizer's checks at exit. The time itself is measured by
# bench/network_exit.sh.
[ "$took" -lt 5000 ] || fail "the program took ${took} ms to end"

# Escape while the broker's name is being looked up and the name server never answers
# (namespaces of the program's own, so root only): the lookup is left to finish by itself.
if python3 "$(dirname "$0")/unanswered_resolver.py" true; then
    python3 "$(dirname "$0")/unanswered_resolver.py" "${program_env[@]}" "$program" \
        --input "mqtt://crane-broker.example/crane/7/hook" >"$work/program.log" 2>&1 &
    app_pid=$!
    await_dialog
    timeout 10 xdotool windowfocus --sync "$wid" || true
    sleep 0.5
    ! logged 'reading is lost' || fail "the unanswered lookup ended early: $(cat "$work/program.log")"
    pressed_at=$(now_ms)
    xdotool key Escape
    wait_until 10 process_ended "$app_pid" || fail "Escape did not end the program while it looks up the broker"
    took=$(( $(now_ms) - pressed_at ))
    wait "$app_pid"
    code=$?
    app_pid=
    echo "Escape while looking up the broker's name: exit $code after ${took} ms (as polled)"
    [ "$code" -eq 0 ] || fail "the program ended with $code"
    # Far below the resolver's timeout (a minute) that a wait on the lookup would take.
    [ "$took" -lt 5000 ] || fail "the program took ${took} ms to end"
else
    echo "SKIP: Escape during an unanswered name lookup needs namespaces of the program's own (root)"
fi

# A broker that never answers is an unreachable one: the reading is lost, with the reason.
start_program --input "mqtt://127.0.0.1:$hole/crane/7/hook"
wait_until 30 logged 'no answer from the broker' ||
    fail "the unanswered connect did not lose the reading: $(cat "$work/program.log")"
grep -F 'no answer from the broker' "$work/program.log"
stop_program
echo "PASS"
