# Shared steps of the end-to-end tests on Wayland. A Weston compositor runs with its X11 back
# end inside the virtual X server of e2e_lib.sh, with its one output covering that server's
# screen at its origin: xdotool's pointer and keys reach Weston as real Wayland input, and
# import's screenshots of the root window show what Weston composes. The program runs as a
# Wayland client. Weston's debug scene graph tells where its windows stand.
# A test script sources this file instead of e2e_lib.sh, with the same arguments.
source "$(dirname "$0")/e2e_lib.sh"

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# A plain background in a colour of its own, no panel, no animations, no screen lock.
cat >"$work/weston.ini" <<'EOF'
[core]
idle-time=0
[shell]
background-color=0xff204060
panel-position=none
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none
EOF
weston --backend=x11-backend.so --use-pixman --width=1024 --height=768 --socket=liftview-e2e \
    --debug --config="$work/weston.ini" >"$work/weston.log" 2>&1 &
weston_pid=$!
stop_weston() {
    cleanup
    kill "$weston_pid" 2>/dev/null || true
    wait "$weston_pid" 2>/dev/null || true
}
trap stop_weston EXIT

export WAYLAND_DISPLAY=liftview-e2e QT_QPA_PLATFORM=wayland
scene_graph() { weston-debug scene-graph 2>/dev/null; }
describe_screen() { scene_graph; }
weston_ready() { scene_graph | grep -q 'background for output'; }
wait_until 20 weston_ready || { tail -n 20 "$work/weston.log" >&2; fail "Weston did not start"; }
# Outside every window that is not maximised: Weston places a window at random, but wholly
# on the output, and never against its far corner.
xdotool mousemove 1023 767

# frame_of TITLE: "X1 Y1 X2 Y2" of the program's shown top-level window with that title,
# title bar and border included; nothing when there is none (closed or minimised).
frame_of() {
    scene_graph | awk -v title="top-level window '$1' " -v pid="PID $app_pid," '
        index($0, "role xdg_toplevel") && index($0, pid) && index($0, title) { found = 1; next }
        found && /position:/ { gsub(/[(),>-]/, " "); print $2, $3, $4, $5; exit }'
}
# client_of TITLE: "X1 Y1 X2 Y2" of that window's client area (what it paints opaque).
client_of() {
    scene_graph | awk -v title="top-level window '$1' " -v pid="PID $app_pid," '
        index($0, "role xdg_toplevel") && index($0, pid) && index($0, title) { found = 1; next }
        found && /View / { exit }
        found && /opaque:/ { gsub(/[][(),>:-]/, " "); print $2, $3, $4, $5; exit }'
}
shown() { [ -n "$(frame_of "$1")" ]; }
# The dialog is on the screen: the program's own once app_pid is set, else any.
dialog_on_screen() {
    if [ -n "$app_pid" ]; then shown 钩子; else scene_graph | grep -q "top-level window '钩子' "; fi
}
# Number of the program's pop-up surfaces (menus, tooltips) on screen.
program_popups() { scene_graph | grep -c "role xdg_popup, PID $app_pid," || true; }

# Starts the program in the background and waits for its dialog; sets app_pid and wid (the
# dialog's title, which stands for it here).
start_program() {
    "${program_env[@]}" "$program" "$@" >"$work/program.log" 2>&1 &
    app_pid=$!
    wid=钩子
    wait_until 60 dialog_or_end && ! process_ended "$app_pid" ||
        { cat "$work/program.log" >&2; fail "the dialog did not appear"; }
}

# Client area of the dialog on the screen: sets win_w, win_h, win_x, win_y.
read_geometry() {
    local x1 y1 x2 y2
    read -r x1 y1 x2 y2 <<<"$(client_of "$wid")"
    [ -n "$y2" ] || fail "the dialog is not on the screen"
    win_x=$x1 win_y=$y1 win_w=$((x2 - x1)) win_h=$((y2 - y1))
}

# Screenshot of the dialog's client area (as last read) into FILE.
shot() {
    import -window root "$work/root.png"
    crop "$work/root.png" "$win_w $win_h $win_x $win_y" "$1"
}

# pointer_at X Y: the pointer to a point of the dialog's client area.
pointer_at() { xdotool mousemove $((win_x + $1)) $((win_y + $2)); }

# click_title_button TITLE close|maximise|minimise: a left click where Qt's own title bar
# puts that button: squares of 18 pixels, 5 apart, the last 8 from the frame's right edge,
# centred in the 30 pixels of the title bar.
click_title_button() {
    local x1 y1 x2 y2 from_right
    read -r x1 y1 x2 y2 <<<"$(frame_of "$1")"
    [ -n "$y2" ] || fail "no window '$1' to click"
    case $2 in
        close) from_right=$((8 + 9)) ;;
        maximise) from_right=$((8 + 18 + 5 + 9)) ;;
        minimise) from_right=$((8 + 2 * (18 + 5) + 9)) ;;
    esac
    xdotool mousemove $((x2 - from_right)) $((y1 + 15)) click 1
    xdotool mousemove 1023 767
}

alive() { kill -0 "$app_pid" 2>/dev/null || fail "the program ended: $(tail -n 5 "$work/program.log")"; }
