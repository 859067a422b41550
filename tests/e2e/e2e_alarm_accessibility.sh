#!/usr/bin/env bash
# A real assistive-technology client (python3-pyatspi on its own D-Bus session with the
# AT-SPI registry) writes heights into the program's named pipe, hears the alarm banner once
# per change and never for its flash, and acknowledges through the button's action.
if [ -z "${LIFTVIEW_E2E_IN_DBUS:-}" ]; then
    export LIFTVIEW_E2E_IN_DBUS=1
    exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/e2e_lib.sh"
probe="$(dirname "$0")/atspi_alarm_probe.py"

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi.log" 2>&1 &
bus_pid=$!
trap 'kill "$bus_pid" 2>/dev/null || true; cleanup' EXIT
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

mkfifo "$work/heights"
start_program --input "$work/heights" --stale-after 0 --max 40 --upper-warning 32 \
    --upper-limit 36 --no-sound
timeout 120 /usr/bin/python3 "$probe" "$work/heights" ||
    fail "the accessibility client found a fault (program log: $(head -c 2000 "$work/program.log"))"
kill -0 "$app_pid" || fail "the program ended"
echo "PASS"
