#!/usr/bin/env bash
# The README's first things to try, run as written, command by command: the program's name
# taken to this build and the pipe's folder to this test's own. A shell loop writing into a
# named pipe moves the hook; a height published to a local Mosquitto broker reaches it.
# (The demo without options is the startup test's; `sensor-reader` stands for a device.)
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/e2e_hook_probe.sh"
readme="$(dirname "$0")/../../README.md"

section=$(awk '/^## First three things to try/ { on = 1; next } /^## / { on = 0 } on' "$readme")
mapfile -t commands < <(grep -E '^       [^ ]' <<<"$section" | sed 's/^       //' |
                        grep -v '^sensor-reader')
[ "${#commands[@]}" -ge 6 ] || fail "the README's first steps lost their commands: ${commands[*]}"
loop_pid=
broker_pid=
stop_helpers() {
    for pid in $loop_pid $broker_pid; do kill "$pid" 2>/dev/null || true; done
    cleanup
}
trap stop_helpers EXIT

# run COMMAND: one README line, with the program and the pipe's folder put in; a line that
# ends in "&" runs in the background, as in a shell (the program's pid becomes app_pid).
run() {
    local line=$1
    line=${line//\/tmp\/hook/$work\/hook}
    if [[ $line == liftview* ]]; then
        line="\"\${program_env[@]}\" \"\$program\"${line#liftview}"
        eval "exec ${line% &}" >"$work/program.log" 2>&1 &
        app_pid=$!
        await_dialog
    elif [[ $line == mosquitto\ \&* ]]; then
        mosquitto >"$work/broker.log" 2>&1 &
        broker_pid=$!
    elif [[ $line == while* ]]; then
        eval "$line" 2>/dev/null &
        loop_pid=$!
    else
        eval "$line"
    fi
}

# Ends the program and waits until its window has gone, so that the next one is not taken
# for it.
end_program() {
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
    app_pid=
    window_gone() { ! dialog_on_screen; }
    wait_until 20 window_gone || fail "the program's window stayed after it ended"
}

# The named pipe: mkfifo, the program, the loop. A new random height comes every second.
pipe_steps=0
for command in "${commands[@]}"; do
    case $command in
        mkfifo* | *--input\ /tmp/hook* | while*) run "$command"; pipe_steps=$((pipe_steps + 1)) ;;
    esac
done
[ "$pipe_steps" -eq 3 ] || fail "the pipe's steps are not in the README as expected"
find_gauge
# The intro over and a hook on the bar, then another place for it: the loop's heights.
hook_shown() {
    shot "$work/a.png"
    first=$(measured_hook_top "$work/a.png")
    [ "$first" != none ]
}
wait_until 30 hook_shown || fail "no hook showed for the loop's heights"
moved() {
    shot "$work/b.png"
    now=$(measured_hook_top "$work/b.png")
    [ "$now" != none ] && [ "$now" != "$first" ]
}
wait_until 20 moved || fail "the heights from the loop never moved the hook from row $first"
if grep -v '^QStandardPaths' "$work/program.log" | grep -q .; then
    cat "$work/program.log" >&2
    fail "the program complained"
fi
kill "$loop_pid"; loop_pid=
end_program
echo "pipe: the hook follows the loop's heights"

# The broker: Mosquitto, the program subscribed to the topic, one height published. As a
# user would, the height is published again until the window shows it (the first may come
# before the subscription).
for command in "${commands[@]}"; do
    case $command in
        mosquitto\ \&*) run "$command" ;;
    esac
done
listening() { ss -ltn 2>/dev/null | grep -q ':1883 '; }
wait_until 20 listening || { cat "$work/broker.log" >&2; fail "the broker did not start"; }
publish=
for command in "${commands[@]}"; do
    case $command in
        liftview\ --input\ mqtt*) run "$command"; find_gauge ;;
        mosquitto_pub*) publish=$command ;;
    esac
done
[ -n "$publish" ] || fail "the README publishes no height"
published_and_shown() { run "$publish"; hook_at 37 0 60; }
wait_until 20 published_and_shown || fail "the published height never reached the hook"
echo "broker: the hook shows the published 37"
end_program
echo "PASS"
