#!/usr/bin/env bash
# Heights written into a named pipe move the hook to their height, and once it stands still
# no thread of the program wakes; a bad line leaves it where it is and is reported once;
# the end of the input is told once and the program goes on. With --exit-at-eof the end of
# standard input ends the program with 0; a source that cannot be opened ends it with 1
# before any window shows.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/e2e_hook_probe.sh"

# A source that cannot be opened: exit code 1 and a message, and never a window.
set +e
"$program" --input "$work/missing" >"$work/missing.log" 2>&1 &
missing_pid=$!
saw_window=0
for _ in $(seq 20); do
    xdotool search --onlyvisible --name '^钩子$' >/dev/null 2>&1 && saw_window=1
    kill -0 "$missing_pid" 2>/dev/null || break
    sleep 0.05
done
wait "$missing_pid"
code=$?
set -e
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
sleep 0.5   # the last frame's pause and paint
before=$(wakeups)
sleep 2
after=$(wakeups)
[ "$after" -eq "$before" ] || fail "the settled program woke $((after - before)) times in 2 s"

# A bad line: the hook stays, and one report names the line.
crop "$work/hook.png" "$gauge" "$work/before.png"
echo "12 ft" >&3
reported() { grep -q "line 3: " "$work/program.log"; }
wait_until 10 reported || fail "the bad line was not reported"
sleep 1
shot "$work/after_bad.png"
crop "$work/after_bad.png" "$gauge" "$work/after.png"
moved=$(differing_pixels "$work/before.png" "$work/after.png" 0)
[ "$moved" -eq 0 ] || fail "the bad line moved $moved pixels of the gauge"
[ "$(grep -c "line 3: " "$work/program.log")" -eq 1 ] || fail "the bad line was reported more than once"
grep "line 3: " "$work/program.log"

# The end of the input: said once, the program keeps running with the hook where it was.
exec 3>&-
ended() { grep -q "has ended" "$work/program.log"; }
wait_until 10 ended || fail "the end of the input was not told"
sleep 0.5
kill -0 "$app_pid" || fail "the program ended with its input"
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
