#!/usr/bin/env bash
# Heights from a real Mosquitto broker: the retained height shown at start (stale, of unknown
# age), published heights
# moving the hook, a bad payload reported once with its topic and the hook unmoved, the
# publisher's "offline" losing the reading, the broker killed: lost at once with the reason
# told once; the broker back and a new height: the hook follows again. JSON payloads through
# --json-field, dated by --json-time.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/e2e_hook_probe.sh"
source "$(dirname "$0")/e2e_broker.sh"
trap 'stop_broker; cleanup' EXIT

port=$(free_port)
start_broker "$port"
url="mqtt://127.0.0.1:$port/crane/7/hook"

# The broker keeps the last height for a new subscriber: it is the reading at start, of
# unknown age, so stale ("age unknown"), never live.
source "$(dirname "$0")/e2e_reading_frames.sh"
model=(--min 0 --max 200)
publish "$port" crane/7/hook 120 -r
start_program --input "$url" --availability-topic crane/7/status --min 0 --max 200
find_gauge
wait_for_hook 120 0 200
reference retained_120 --value 120 --state stale --age unknown
reference live_120 --value 120
expect_state 10 "the retained height as stale of unknown age" retained_120
looks_like live_120 && fail "the retained height showed live"

publish "$port" crane/7/hook 40
wait_for_hook 40 0 200

# A bad payload: reported once, with its topic; the hook stays.
crop "$work/hook.png" "$gauge" "$work/before.png"
publish "$port" crane/7/hook "12 m"
wait_until 10 logged 'crane/7/hook: bad payload' || fail "the bad payload was not reported"
shot "$work/after_bad.png"
crop "$work/after_bad.png" "$gauge" "$work/after.png"
moved=$(differing_pixels "$work/before.png" "$work/after.png" 0)
[ "$moved" -eq 0 ] || fail "the bad payload moved $moved pixels of the gauge"
[ "$(logged_count 'bad payload')" -eq 1 ] || fail "the bad payload was reported more than once"
grep -F 'bad payload' "$work/program.log"

# The publisher says it is offline: the reading is lost; online and a height: live again.
publish "$port" crane/7/status offline
wait_until 10 logged 'says it is offline' || fail "offline did not lose the reading"
publish "$port" crane/7/hook 150
publish "$port" crane/7/status online
publish "$port" crane/7/hook 70
wait_for_hook 70 0 200

# The broker killed: lost at once, the reason told once, the program goes on.
stop_broker
killed_at=$(now_ms)
wait_until 10 logged 'the reading is lost until the broker answers' ||
    fail "the lost broker was not noticed: $(cat "$work/program.log")"
noticed_in=$(( $(now_ms) - killed_at ))
echo "lost noticed within ${noticed_in} ms (as polled)"
# Generous for a loaded machine, below the keep-alive (10 s) that a missed close would wait
# for; the time itself is the benchmark's to measure.
[ "$noticed_in" -lt 8000 ] || fail "the lost broker took ${noticed_in} ms to be noticed"
grep -F 'reading is lost until the broker answers' "$work/program.log"

# Back again: a new height moves the hook (after the program has subscribed again).
start_broker "$port"
wait_until 40 logged 'connected again' || fail "the program did not connect again"
[ "$(logged_count 'reading is lost until the broker answers')" -eq 1 ] ||
    fail "the outage was reported more than once: $(cat "$work/program.log")"
publish "$port" crane/7/hook 180
wait_for_hook 180 0 200
kill -0 "$app_pid" || fail "the program ended"
stop_program

# A JSON payload with --json-field; a payload without the field is bad.
start_program --input "$url" --json-field hook.height --min 0 --max 200
find_gauge
publish "$port" crane/7/hook '{"crane": 7, "hook": {"height": 55.5}}'
wait_for_hook 55.5 0 200
publish "$port" crane/7/hook '{"hook": {}}'
wait_until 10 logged 'no field hook.height' || fail "a JSON payload without the field was not reported"
stop_program

# With --json-time the payload dates its height: one measured a minute ago is stale on
# arrival, its age counted from then.
start_program --input "$url" --json-field hook.height --json-time at --min 0 --max 200
find_gauge
ages=()
for age in 60 61 62 63 64 65 66 67 68 69 70; do
    reference "old_$age" --value 80 --state stale --age "$age"
    ages+=("old_$age")
done
publish "$port" crane/7/hook "{\"hook\": {\"height\": 80}, \"at\": $(( $(date +%s) - 60 ))}"
expect_state 10 "a height measured a minute ago, stale on arrival" "${ages[@]}"
stop_program
echo "PASS"
