#!/usr/bin/env bash
# The alarm state out to the site, against a real Mosquitto broker: the retained JSON on the
# alarm topic from the start and on each change, commands on TOPIC/set ignored unless
# --alarm-remote allows them, {"online":false} once the program has ended; --on-alarm run
# with the alarm's fields in its environment, its failure reported, and a command that hangs
# holding up neither the window, nor the alarm topic, nor the program's end.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/e2e_broker.sh"
trap 'stop_broker; cleanup' EXIT

port=$(free_port)
start_broker "$port"
url="mqtt://127.0.0.1:$port/crane/7/hook"

# The retained alarm state now (empty when there is none).
alarm_state() { mosquitto_sub -h 127.0.0.1 -p "$port" -t crane/7/alarm -C 1 -W 2 2>/dev/null || true; }
# alarm_says TEXT: the retained alarm state holds TEXT.
state=
alarm_says() { state=$(alarm_state); grep -qF -- "$1" <<<"$state"; }
expect_alarm() { wait_until 20 alarm_says "$1" || fail "$2: the alarm topic says $state"; echo "$2: $state"; }

cat >"$work/record.sh" <<'REC'
#!/usr/bin/env bash
echo "$LIFTVIEW_ALARM_HIGHEST $LIFTVIEW_ALARM_LIMIT $LIFTVIEW_HEIGHT $LIFTVIEW_READING $#:$1" >>"$RECORD"
exit 3
REC
chmod +x "$work/record.sh"
export RECORD="$work/record.txt"

publish "$port" crane/7/hook 20 -r
start_program --input "$url" --max 40 --upper-limit 36 --no-sound --alarm-topic crane/7/alarm \
    --on-alarm "$work/record.sh \"one word\""
expect_alarm '"alarms":{"limit":"gone"' "at start"
# The retained height is of unknown age: stale, never live, until a height is published.
expect_alarm '"reading":"stale"' "the retained height"
publish "$port" crane/7/hook 20
expect_alarm '"reading":"live"' "the first live height"
publish "$port" crane/7/hook 37
expect_alarm '"limit":"active-unacknowledged"' "beyond the limit"
grep -qF '"height":37,' <<<"$state" || fail "the height is not in the state: $state"
grep -qF '"highest":"limit"' <<<"$state" || fail "the highest alarm is not named: $state"

recorded() { grep -qF "limit active-unacknowledged 37 live 1:one word" "$RECORD" 2>/dev/null; }
wait_until 20 recorded || fail "--on-alarm did not record the limit: $(cat "$RECORD" 2>&1)"
wait_until 20 logged "ended with exit status 3" || fail "the command's failure was not reported"

# Not allowed: a command on TOPIC/set changes nothing.
publish "$port" crane/7/alarm/set acknowledge
watch_for 2 alarm_says '"limit":"active-unacknowledged"' ||
    fail "an acknowledge from the network was taken without --alarm-remote: $state"

xdotool windowfocus --sync "$wid"
xdotool key F2
expect_alarm '"limit":"active-acknowledged"' "acknowledged by F2"
xdotool key Escape
wait_until 20 process_ended "$app_pid" || fail "Escape did not end the program"
expect_alarm '{"online":false}' "after the program's end"

# Allowed, with a command that never ends.
start_program --input "$url" --max 40 --upper-limit 36 --no-sound --alarm-topic crane/7/alarm \
    --alarm-remote --on-alarm "sleep 1000"
publish "$port" crane/7/hook 38
expect_alarm '"limit":"active-unacknowledged"' "beyond the limit, the command hanging"
publish "$port" crane/7/alarm/set silence
expect_alarm '"silenced":true' "silenced from the network"
publish "$port" crane/7/alarm/set acknowledge
expect_alarm '"limit":"active-acknowledged"' "acknowledged from the network"
publish "$port" crane/7/alarm/set "reset"
wait_until 20 logged "not a command" || fail "an unknown command was not reported"
publish "$port" crane/7/hook 20
expect_alarm '"limit":"gone"' "back under the limit"
xdotool windowfocus --sync "$wid"
xdotool key Escape
wait_until 20 process_ended "$app_pid" || fail "a hanging command held up the program's end"
code=0
wait "$app_pid" || code=$?
[ "$code" -eq 0 ] || fail "the program ended with $code"
no_sleeper() { ! pgrep -f '^sleep 1000$' >/dev/null; }
wait_until 10 no_sleeper || fail "the hanging command outlived the program"
echo "PASS"
