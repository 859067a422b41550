#!/usr/bin/env bash
# Heights written into a named pipe move the hook to their height, and once it stands still
# no thread of the program wakes; a bad line leaves it where it is and is reported once;
# when the writer goes the pipe waits for the next one; the end of standard input is told
# once and the program goes on. With --exit-at-eof the end of standard input ends the
# program with 0; a source that cannot be opened ends it with 1 before any window shows.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/e2e_hook_probe.sh"

# A source that cannot be opened: exit code 1 and a message, and never a window.
"$program" --input "$work/missing" >"$work/missing.log" 2>&1 &
missing_pid=$!
saw_window=0
missing_ended() { ! dialog_on_screen || saw_window=1; process_ended "$missing_pid"; }
wait_until 30 missing_ended || fail "a missing source left the program running"
code=0
wait "$missing_pid" || code=$?
[ "$code" -eq 1 ] || fail "a missing source ended the program with $code, not 1"
[ "$saw_window" -eq 0 ] || fail "a window showed for a missing source"
grep -q "cannot open $work/missing: No such file or directory" "$work/missing.log" ||
    fail "no clear message for a missing source: $(cat "$work/missing.log")"

# A live pipe: the heights arrive while the writer stays.
mkfifo "$work/heights"
# No stale time: the hook's picture must stay the same while only a bad line comes.
start_program --input "$work/heights" --min 0 --max 200 --unit ft --stale-after 0
exec 3>"$work/heights"
find_gauge
echo 150 >&3
wait_for_hook 150 0 200
echo 40 >&3
wait_for_hook 40 0 200

# Settled on a silent pipe: nothing changes on screen, so no thread of the program wakes
# (each wake-up is a voluntary context switch of one of its threads).
wakeups() { awk '/^voluntary_ctxt_switches:/ {n += $2} END {print n}' /proc/"$app_pid"/task/*/status; }
# First the last frame's pause and paint, however long a loaded machine takes for them.
quiet_for_a_moment() { local start; start=$(wakeups); sleep 0.5; [ "$(wakeups)" -eq "$start" ]; }
wait_until 20 quiet_for_a_moment || fail "the program never stopped waking after the hook stood still"
before=$(wakeups)
sleep 2
after=$(wakeups)
[ "$after" -eq "$before" ] || fail "the settled program woke $((after - before)) times in 2 s"

# A bad line: the hook stays, and one report names the line.
crop "$work/hook.png" "$gauge" "$work/before.png"
echo "12 ft" >&3
reported() { grep -q "line 3: " "$work/program.log"; }
wait_until 10 reported || fail "the bad line was not reported"
gauge_unchanged() {
    shot "$work/after_bad.png"
    crop "$work/after_bad.png" "$gauge" "$work/after.png"
    moved=$(differing_pixels "$work/before.png" "$work/after.png" 0)
    [ "$moved" -eq 0 ]
}
watch_for 1 gauge_unchanged || fail "the bad line moved $moved pixels of the gauge"
[ "$(grep -c "line 3: " "$work/program.log")" -eq 1 ] || fail "the bad line was reported more than once"
grep "line 3: " "$work/program.log"

# The writer goes: the pipe waits for the next one, which moves the hook again; the input
# has not ended.
exec 3>&-
echo 60 >"$work/heights"
wait_for_hook 60 0 200
! grep -q "has ended" "$work/program.log" || fail "the pipe ended with its writer"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=

# The end of the input: said once, the program keeps running with the hook where it was.
# (Given on the command itself: a background command's standard input is otherwise empty.)
"${program_env[@]}" "$program" --input - --min 0 --max 200 < <(printf '40\n') >"$work/program.log" 2>&1 &
app_pid=$!
await_dialog
find_gauge
ended() { grep -q "has ended" "$work/program.log"; }
wait_until 10 ended || fail "the end of the input was not told"
watch_for 1 kill -0 "$app_pid" || fail "the program ended with its input"
wait_for_hook 40 0 200
[ "$(grep -c "has ended" "$work/program.log")" -eq 1 ] || fail "the end was told more than once"
grep "has ended" "$work/program.log"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=

# --exit-at-eof: standard input ends, the program ends with 0.
set +e
printf '10\n20\n' | timeout 30 "$program" --input - --exit-at-eof >"$work/eof.log" 2>&1
code=$?
set -e
[ "$code" -eq 0 ] || fail "--exit-at-eof ended the program with $code: $(cat "$work/eof.log")"
echo "PASS"
