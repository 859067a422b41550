#!/usr/bin/env bash
# A cab's station on an 800x480 panel under openbox: a main and an auxiliary hoist from one
# real Mosquitto broker (one connection, two topics), full screen without a frame. Each
# gauge, found where assistive technology places it, looks as the render tool draws it at
# that size; the auxiliary topic falls silent and only its gauge turns stale; F6 switches to
# night; Escape leaves the station running and Ctrl+Shift+Q ends it. Then the same cab in
# feet, on a kiosk's X server without a window manager (still the whole panel): the frames
# of the render tool given the same heights converted.
if [ -z "${LIFTVIEW_E2E_IN_DBUS:-}" ]; then
    export LIFTVIEW_E2E_IN_DBUS=1
    exec dbus-run-session -- bash "$0" "$@"
fi
e2e_screen=800x480x24
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/e2e_broker.sh"
probe="$(dirname "$0")/atspi_station_probe.py"

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi.log" 2>&1 &
bus_pid=$!
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
trap 'stop_broker; kill "$wm_pid" "$bus_pid" 2>/dev/null || true; cleanup' EXIT
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_until 10 wm_running || fail "openbox did not start"

port=$(free_port)
start_broker "$port" "log_dest stderr" "connection_messages true"

# site_file FILE UNITS THEME: the cab's two hoists on the test's broker.
site_file() {
    cat >"$1" <<TOML
[station]
title = "Cab 7"
theme = "$3"
units = "$2"
fullscreen = true

[[hoist]]
name = "Main"
input = "mqtt://127.0.0.1:$port/crane/7/main"
unit = "m"
max = 60
upper-limit = 56
stale-after = 2
no-sound = true

[[hoist]]
name = "Aux"
input = "mqtt://127.0.0.1:$port/crane/7/aux"
unit = "m"
max = 40
stale-after = 2
no-sound = true
TOML
}

station_on_screen() { xdotool search --onlyvisible --name '^Cab 7$' >/dev/null 2>&1; }
station_or_end() { station_on_screen || process_ended "$app_pid"; }

# start_station FILE: the program on FILE; sets app_pid, wid and the gauges' rectangles
# (main_box, aux_box: "W H X Y" on the screen).
start_station() {
    "${program_env[@]}" "$program" --config "$1" >"$work/program.log" 2>&1 &
    app_pid=$!
    wait_until 60 station_or_end && ! process_ended "$app_pid" ||
        { cat "$work/program.log" >&2; fail "the station did not appear"; }
    wid=$(xdotool search --onlyvisible --name '^Cab 7$' | head -n1)
    timeout 60 /usr/bin/python3 "$probe" 2 >"$work/gauges.txt" ||
        fail "the gauges were not found: $(cat "$work/gauges.txt")"
    cat "$work/gauges.txt"
    main_box=$(awk '$1 == "Main" { print $2, $3, $4, $5 }' "$work/gauges.txt")
    aux_box=$(awk '$1 == "Aux" { print $2, $3, $4, $5 }' "$work/gauges.txt")
    [ -n "$main_box" ] && [ -n "$aux_box" ] || fail "the gauges are not named by their hoists"
}

# reference NAME "W H X Y" ARGS...: the render tool's frame at that gauge's size.
reference() {
    local name=$1 w h x y
    read -r w h x y <<<"$2"
    shift 2
    "$render_tool" gauge "$@" --size "${w}x${h}" -o "$work/$name.png" 2>/dev/null ||
        fail "the render tool could not draw $name"
}

# shows BOX NAME...: a new screenshot of the screen shows one of the named frames at BOX.
shows() {
    local box=$1 name
    shift
    import -window root "$work/screen.png" 2>/dev/null || return 1
    crop "$work/screen.png" "$box" "$work/gauge.png"
    for name in "$@"; do
        [ "$(differing_pixels "$work/$name.png" "$work/gauge.png")" -le 10 ] && return 0
    done
    return 1
}


site_file "$work/cab.toml" m day
start_station "$work/cab.toml"

# Full screen: the whole panel, no frame around it.
whole_panel() {
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    [ "$WIDTH" = 800 ] && [ "$HEIGHT" = 480 ] && [ "$X" = 0 ] && [ "$Y" = 0 ] ||
        fail "the station is ${WIDTH}x${HEIGHT} at $X,$Y, not the whole 800x480 panel"
    echo "full screen: ${WIDTH}x${HEIGHT} at $X,$Y"
}
whole_panel
read -r main_w main_h main_x _ <<<"$main_box"
read -r aux_w _ aux_x _ <<<"$aux_box"
[ "$main_x" -lt "$aux_x" ] || fail "Main is not left of Aux"
[ $((main_w + aux_w)) -ge 760 ] && [ "$main_h" -ge 380 ] ||
    fail "the gauges ($main_box, $aux_box) do not fill the panel"

# Both hoists on one connection to the broker.
connected() { [ "$(grep -c 'New client connected' "$work/broker.log")" -ge 1 ]; }
wait_until 20 connected || fail "the station did not connect: $(cat "$work/program.log")"
sleep 1
[ "$(grep -c 'New client connected' "$work/broker.log")" -eq 1 ] ||
    fail "the station made more than one connection: $(grep 'New client' "$work/broker.log")"
echo "one connection for both hoists"

main=(--min 0 --max 60 --upper-limit 56 --caption Main)
aux=(--min 0 --max 40 --caption Aux)
reference main_30 "$main_box" --value 30 "${main[@]}" --theme day
reference aux_20 "$aux_box" --value 20 "${aux[@]}" --theme day
# A reading is stale 2 s after its last height: each look publishes its height again.
# fed_shows TOPIC HEIGHT BOX NAME: HEIGHT published to TOPIC, a new screenshot shows NAME.
fed_shows() { publish "$port" "$1" "$2" && shows "$3" "$4"; }
wait_until 20 fed_shows crane/7/main 30 "$main_box" main_30 || fail "Main is not live at 30"
wait_until 20 fed_shows crane/7/aux 20 "$aux_box" aux_20 || fail "Aux is not live at 20"
echo "both live"

# Aux falls silent while Main goes on: Aux turns stale, Main never does.
stale_names=()
for age in 2 3 4 5 6 7 8 9; do
    reference "aux_stale_$age" "$aux_box" --value 20 "${aux[@]}" --state stale --age "$age" --theme day
    stale_names+=("aux_stale_$age")
done
aux_stale() { publish "$port" crane/7/main 30 && shows "$aux_box" "${stale_names[@]}"; }
wait_until 20 aux_stale || fail "the silent Aux did not turn stale"
echo "Aux is stale"
for i in 1 2 3 4; do
    publish "$port" crane/7/main 30
    shows "$main_box" main_30 || fail "Main did not stay live while Aux was silent"
    sleep 0.5
done
echo "Main stayed live"

# Night by key.
reference main_30_night "$main_box" --value 30 "${main[@]}" --theme night
xdotool key --window "$wid" F6
wait_until 10 fed_shows crane/7/main 30 "$main_box" main_30_night || fail "Main is not shown at night"
echo "Main at night"

# Escape does not end the station; Ctrl+Shift+Q does.
xdotool key --window "$wid" Escape
watch_for 2 kill -0 "$app_pid" || fail "Escape ended the station"
# The window goes with the Q's press: the releases that follow find no window, so they are
# made again on the server's keyboard (held keys would repeat into the next station).
xdotool key --window "$wid" ctrl+shift+q 2>/dev/null || true
xdotool keyup ctrl shift q
wait_until 20 process_ended "$app_pid" || fail "Ctrl+Shift+Q did not end the station"
wait "$app_pid" && code=0 || code=$?
[ "$code" -eq 0 ] || fail "the station ended with $code: $(cat "$work/program.log")"
app_pid=
echo "Escape kept it, Ctrl+Shift+Q ended it"

# The same cab in feet: the render tool's frames of the heights converted the same way.
feet() { awk -v m="$1" 'BEGIN { printf "%.17g\n", m / 0.3048 }'; }
kill "$wm_pid"
wait "$wm_pid" 2>/dev/null || true
site_file "$work/cab-ft.toml" ft day
start_station "$work/cab-ft.toml"
whole_panel
reference main_ft "$main_box" --value "$(feet 30.48)" --min 0 --max "$(feet 60)" \
    --upper-limit "$(feet 56)" --unit ft --caption Main --theme day
reference main_ft_limit "$main_box" --value "$(feet 57)" --min 0 --max "$(feet 60)" \
    --upper-limit "$(feet 56)" --unit ft --caption Main --theme day
wait_until 20 fed_shows crane/7/main 30.48 "$main_box" main_ft || fail "Main is not at 100 ft"
echo "Main at 100 ft"
wait_until 20 fed_shows crane/7/main 57 "$main_box" main_ft_limit ||
    fail "Main is not shown past its limit in feet"
echo "Main past its limit in feet"
# The limit alarm has risen on its banner, under the gauge: the gauge kept its size.
timeout 60 /usr/bin/python3 "$probe" 2 | grep -qx "Main $main_box" ||
    fail "the gauge changed its size when the alarm rose"
echo "PASS"
