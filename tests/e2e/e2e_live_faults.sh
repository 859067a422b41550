#!/usr/bin/env bash
# Live input the way real feeds fail: an outlier between two readings does not hold the hook
# at the top; a named pipe is read for every writer that comes after the first, however much
# it writes; a standard error that nobody reads holds up neither the heights nor the end of
# the program; a closed standard input is refused before any window; SIGTERM, SIGINT and
# SIGHUP end the program as its close box does.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/e2e_hook_probe.sh"

# An outlier: the hook goes to the top, and back to the next reading at once (the easing
# tests count the frames; the deadline here only tells a fix from minutes of lag).
mkfifo "$work/heights"
start_program --input "$work/heights"
exec 3<>"$work/heights"
find_gauge
echo 5 >&3
wait_for_hook 5 0 100
echo 1e308 >&3
wait_for_hook 100 0 100
echo 5 >&3
wait_until 5 hook_at 5 0 100 || fail "after an outlier the hook is at row $hook_seen, not at $hook_expected for 5"
echo "back at 5 after 1e308: cross-bar on row $hook_seen"
exec 3>&-
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=

# Writers one after another on one named pipe: each is read, none blocks, the last one
# writes more than a pipe holds.
mkfifo "$work/writers"
start_program --input "$work/writers"
find_gauge
timeout 20 sh -c "echo 10 >'$work/writers'" || fail "the first writer blocked"
wait_for_hook 10 0 100
timeout 20 sh -c "echo 20 >'$work/writers'" || fail "the second writer blocked"
wait_for_hook 20 0 100
timeout 20 sh -c "yes 30 | head -c 200000 >'$work/writers'" || fail "the writer of 200 kB blocked"
wait_for_hook 30 0 100
! grep -q "has ended" "$work/program.log" || fail "the pipe ended with its first writer"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=

# Standard error on a pipe that is full and that nobody reads, and bad lines arriving: a good
# height still reaches the hook, and Escape still ends the program.
mkfifo "$work/stalled" "$work/flood"
exec 4<>"$work/stalled"
# Filled until it takes no more, whatever a pipe holds on this machine.
dd if=/dev/zero of="$work/stalled" bs=4096 count=1024 oflag=nonblock 2>/dev/null || true
# A sanitizer's own report at exit (a sanitized build) goes to a file of its own: written to
# the stalled pipe it would hold up the exit that the program's reports never hold up.
sanitizer_log="${LIFTVIEW_E2E_PRELOAD:+verify_asan_link_order=0:}log_path=$work/sanitizer"
"${program_env[@]}" env "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}$sanitizer_log" \
    "UBSAN_OPTIONS=${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}log_path=$work/sanitizer" \
    "$program" --input "$work/flood" 2>"$work/stalled" &
app_pid=$!
await_dialog
find_gauge
exec 5>"$work/flood"
for _ in $(seq 50); do printf 'bad\n\033[2J\n%0300d\n' 0 >&5; done
echo 70 >&5
wait_for_hook 70 0 100
xdotool windowfocus --sync "$wid"
xdotool key Escape
ended() { process_ended "$app_pid"; }
wait_until 5 ended || fail "the program did not end after Escape while standard error was stalled"
set +e
wait "$app_pid"
code=$?
set -e
app_pid=
[ "$code" -eq 0 ] || fail "Escape ended the program with $code"
exec 5>&- 4>&-

# A closed standard input: exit code 1 and a message, and never a window.
set +e
"${program_env[@]}" "$program" --input - <&- >"$work/closed.log" 2>&1 &
closed_pid=$!
saw_window=0
for _ in $(seq 20); do
    xdotool search --onlyvisible --name '^钩子$' >/dev/null 2>&1 && saw_window=1
    process_ended "$closed_pid" && break
    sleep 0.05
done
wait "$closed_pid"
code=$?
set -e
[ "$code" -eq 1 ] || fail "a closed standard input ended the program with $code, not 1"
[ "$saw_window" -eq 0 ] || fail "a window showed for a closed standard input"
grep -q "standard input: it is closed" "$work/closed.log" ||
    fail "no clear message for a closed standard input: $(cat "$work/closed.log")"

# The signals that ask a program to end: the window closes, exit code 0.
for signal in TERM INT HUP; do
    start_program --input "$work/heights"
    kill -s "$signal" "$app_pid"
    gone() { process_ended "$app_pid"; }
    wait_until 10 gone || fail "SIG$signal did not end the program"
    set +e
    wait "$app_pid"
    code=$?
    set -e
    app_pid=
    [ "$code" -eq 0 ] || fail "SIG$signal ended the program with $code, not 0"
    echo "SIG$signal: exit 0"
done
echo "PASS"
