#!/usr/bin/env bash
# A real assistive-technology client (python3-pyatspi on its own D-Bus session with the
# AT-SPI registry) finds the gauge's value changing as the hook moves, paced value-change
# events, and the two links with a press action that opens the web link; the program prints
# no accessibility warning meanwhile.
if [ -z "${LIFTVIEW_E2E_IN_DBUS:-}" ]; then
    export LIFTVIEW_E2E_IN_DBUS=1
    exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/e2e_lib.sh"
probe="$(dirname "$0")/atspi_probe.py"
mail=$5

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi.log" 2>&1 &
bus_pid=$!
trap 'kill "$bus_pid" 2>/dev/null || true; cleanup' EXIT
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# A desktop opener that records what it was asked to open and succeeds.
mkdir -p "$work/bin"
cat >"$work/bin/xdg-open" <<REC
#!/bin/sh
printf '%s\n' "\$@" > "$work/opened.tmp"
mv "$work/opened.tmp" "$work/opened"
REC
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"

start_program
/usr/bin/python3 "$probe" "http://$web_host" "mailto:$mail" "$web_host" "$mail" ||
    fail "the accessibility client found a fault (program log: $(head -c 2000 "$work/program.log"))"
wait_until 10 test -f "$work/opened" || fail "the press action opened nothing"
[ "$(cat "$work/opened")" = "http://$web_host" ] || fail "the press action opened '$(cat "$work/opened")'"
if grep -i 'accessib' "$work/program.log"; then
    fail "the program printed accessibility warnings"
fi
kill -0 "$app_pid" || fail "the program ended"
echo "PASS"
