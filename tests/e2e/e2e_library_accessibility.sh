#!/usr/bin/env bash
# The library's gauge as a screen reader meets it in a host program (the embedding example,
# built here against the library target): a real AT-SPI client on its own D-Bus session
# finds the public widget as the one progress bar, named by its caption, with the value,
# range and description of the reading on screen, in English and, under a Chinese locale, in
# the library's shipped translation, which speaks the program's own words. Then the same of
# the QML item in the QML example, run by Qt's qml tool with the built module.
# Arguments: the e2e scripts' (PROGRAM RENDER_TOOL WEB_HOST), then HOST: the embedding
# example, and, for the QML item, QML_IMPORT_DIR and the QML example (none: not checked).
if [ -z "${LIFTVIEW_E2E_IN_DBUS:-}" ]; then
    export LIFTVIEW_E2E_IN_DBUS=1
    exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/e2e_lib.sh"
probe="$(dirname "$0")/atspi_library_probe.py"
host=$4 qml_import=${5:-} qml_example=${6:-}

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi.log" 2>&1 &
bus_pid=$!
trap 'kill "$bus_pid" 2>/dev/null || true; cleanup' EXIT
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# The example sets its slider to 28 on a 0-40 m gauge captioned "Hook".
for case in "C.UTF-8|28 m, live, normal zone" "zh_CN.UTF-8|28 m，实时，正常"; do
    locale=${case%%|*} description=${case#*|}
    echo "locale $locale"
    LC_ALL=$locale LANG=$locale "${program_env[@]}" "$host" >"$work/program.log" 2>&1 &
    app_pid=$!
    /usr/bin/python3 "$probe" "$(basename "$host")" Hook 28 0 40 "$description" ||
        fail "the accessibility client found a fault (host log: $(head -c 2000 "$work/program.log"))"
    if grep -i 'accessib' "$work/program.log"; then
        fail "the host printed accessibility warnings"
    fi
    kill -0 "$app_pid" || fail "the host ended"
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
done

if [ -n "$qml_import" ]; then
    echo "the QML example in the qml tool"
    QML_IMPORT_PATH=$qml_import /usr/lib/qt6/bin/qml "$qml_example" >"$work/program.log" 2>&1 &
    app_pid=$!
    /usr/bin/python3 "$probe" "Qml Runtime" Hook 28 0 40 "28 m, live, normal zone" ||
        fail "the accessibility client found a fault (qml log: $(head -c 2000 "$work/program.log"))"
    kill -0 "$app_pid" || fail "the qml tool ended"
fi
echo "PASS"
