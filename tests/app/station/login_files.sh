#!/usr/bin/env bash
# The files that start a station at login: the autostart entry passes desktop-file-validate,
# the user unit passes systemd-analyze verify (its command pointed at the built program, the
# manual page not looked up: neither is installed here), and a unit with a fault does not.
# Arguments: the packaging/station folder, the built program.
set -euo pipefail
station=$1
program=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"

desktop-file-validate "$station/liftview-station.desktop"
echo "the autostart entry is valid"

verify() { systemd-analyze --user verify --man=no "$1" 2>&1; }
sed "s|^ExecStart=/usr/bin/liftview |ExecStart=$program |" "$station/liftview-station.service" \
    >"$work/liftview-station.service"
grep -q "^ExecStart=$program " "$work/liftview-station.service" ||
    { echo "FAIL: the unit does not start /usr/bin/liftview"; exit 1; }
verify "$work/liftview-station.service" ||
    { echo "FAIL: the unit does not verify"; exit 1; }
echo "the user unit verifies"

# The check itself: a misspelt setting and a command that does not exist are found.
mkdir "$work/bad"
sed 's/^Restart=/Restrat=/' "$work/liftview-station.service" >"$work/bad/liftview-station.service"
out=$(verify "$work/bad/liftview-station.service" || true)
grep -q "Restrat" <<<"$out" || { echo "FAIL: a misspelt setting passed: $out"; exit 1; }
sed "s|^ExecStart=$program |ExecStart=/nonexistent/liftview |" "$work/liftview-station.service" \
    >"$work/bad/liftview-station.service"
verify "$work/bad/liftview-station.service" >/dev/null &&
    { echo "FAIL: a unit without its program passed"; exit 1; }
echo "PASS"
