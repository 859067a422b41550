#!/usr/bin/env bash
# Measures a station on a cab's 800x480 panel: the real program on a virtual X server, full
# screen, its hoists fed through named pipes whose writers stay open.
#   1. Two hoists settled (each shown one height, the hooks at rest), over 10 s: wake-ups a
#      second and processor share, threads apart. Target: 0 wake-ups a second.
#   2. The same station with one hoist moving (a new height every 0.4 s, so its hook never
#      rests), then both moving, 10 s each: the processor share of each. Target: both moving
#      at most twice one moving.
#   3. Start to the first frame on screen (ink in the window's upper half), three hoists from
#      a site file beside the plain program with one --input, 5 runs each, medians. Target:
#      the station at most 1.5 times the plain program.
#   bash bench/station.sh [PATH/TO/liftview]     (default: the release build)
set -euo pipefail
cd "$(dirname "$0")/.."
export LIFTVIEW_BENCH_SCREEN=800x480x24
source bench/under_x.sh "$@"
source bench/thread_activity.sh
export QT_QPA_PLATFORM=xcb

tmp=$(mktemp -d)
pid=
feeders=()
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    for f in "${feeders[@]}"; do kill "$f" 2>/dev/null || true; done
    rm -rf "$tmp"
}
trap cleanup EXIT
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# site N: a full-screen station of N hoists on the pipes $tmp/h1 ... (never stale: only
# what moves may wake the program).
site() {
    printf '[station]\ntitle = "Bench"\nfullscreen = true\n' >"$tmp/site$1.toml"
    for i in $(seq "$1"); do
        [ -p "$tmp/h$i" ] || mkfifo "$tmp/h$i"
        printf '\n[[hoist]]\nname = "H%d"\ninput = "%s"\nmax = 60\nstale-after = 0\nno-sound = true\n' \
            "$i" "$tmp/h$i" >>"$tmp/site$1.toml"
    done
}

# measure LABEL: 10 s of the running program; prints the report, keeps the whole share.
measure() {
    thread_snapshot "$pid" >"$tmp/t0"; local w0; w0=$(now_ms)
    sleep 10
    thread_snapshot "$pid" >"$tmp/t1"; local w1; w1=$(now_ms)
    echo "$1, over $(( (w1 - w0) / 1000 )) s (wake-ups a second, % of one core):"
    thread_report "$pid" "$tmp/t0" "$tmp/t1" $((w1 - w0)) | tee "$tmp/report"
}
share_of() { awk '/whole process/ { print $(NF - 1) }' "$tmp/report"; }

# move I: heights to hoist I every 0.4 s, swinging between 10 and 50 m.
move() {
    ( h=10; while sleep 0.4; do echo "$h"; h=$(( h == 10 ? 50 : 10 )); done ) >&"$(( 2 + $1 ))" &
    feeders+=($!)
}

site 2
"$program" --config "$tmp/site2.toml" 2>"$tmp/stderr.log" & pid=$!
exec 3>"$tmp/h1" 4>"$tmp/h2"
echo 20 >&3
echo 30 >&4
sleep 6   # the intro (60 frames of at least 30 ms) and the hooks' way to their heights
measure "two hoists settled"
move 1
sleep 1
measure "one hoist moving"
one=$(share_of)
move 2
sleep 1
measure "both hoists moving"
both=$(share_of)
awk -v a="$one" -v b="$both" 'BEGIN { printf "both moving / one moving: %.2f (target <= 2)\n", (a > 0 ? b / a : 0) }'
for f in "${feeders[@]}"; do kill "$f" 2>/dev/null || true; done
feeders=()
exec 3>&- 4>&-
kill "$pid"; wait "$pid" 2>/dev/null || true
pid=

# first_frame TITLE ARGS...: ms from start to ink in the upper half of the window TITLE.
first_frame() {
    local title=$1 t0 wid= ms=
    shift
    t0=$(now_ms)
    "$program" "$@" 2>/dev/null & pid=$!
    for _ in $(seq 2000); do
        [ -n "$wid" ] || wid=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n1 || true)
        if [ -n "$wid" ]; then
            import -window "$wid" "$tmp/s.png" 2>/dev/null || continue
            if [ "$(convert "$tmp/s.png" -gravity north -crop 100%x50%+0+0 +repage -colorspace gray \
                -threshold 50% -negate -format '%[fx:mean > 0.001 ? 1 : 0]' info:)" = 1 ]; then
                ms=$(( $(now_ms) - t0 ))
                break
            fi
        fi
    done
    kill "$pid"; wait "$pid" 2>/dev/null || true
    pid=
    echo "${ms:-none}"
}
median() { LC_ALL=C sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

site 3
plain=() station=()
for run in 1 2 3 4 5; do
    plain+=("$(first_frame '钩子' --input "$tmp/h1")")
    station+=("$(first_frame Bench --config "$tmp/site3.toml")")
done
p=$(printf '%s\n' "${plain[@]}" | median)
s=$(printf '%s\n' "${station[@]}" | median)
echo "start to first frame (ms): plain ${plain[*]}, median $p; three hoists ${station[*]}, median $s"
awk -v p="$p" -v s="$s" 'BEGIN { printf "three-hoist station / plain program: %.2f (target <= 1.5)\n", (p > 0 ? s / p : 0) }'
