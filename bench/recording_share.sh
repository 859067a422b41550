#!/usr/bin/env bash
# What recording costs beside the same run without it: the real program on a virtual X
# server, fed a height every 100 ms from a named pipe, measured over SECONDS (default 60)
# after the intro, without and then with --record, in alternating rounds (default 2). Prints
# each run's processor share of one core and the difference. Target: recording costs at most
# 1 % of a core more.
#   bash bench/recording_share.sh [PATH/TO/liftview [SECONDS [ROUNDS]]]
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/under_x.sh "$@"
export QT_QPA_PLATFORM=xcb
seconds=${2:-60}
rounds=${3:-2}

tmp=$(mktemp -d)
pid=
feeder=
cleanup() {
    [ -n "$feeder" ] && kill "$feeder" 2>/dev/null || true
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT
ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# run LABEL [OPTIONS...]: one measured run; prints its share in per cent of a core.
run() {
    local label=$1
    shift
    rm -f "$tmp/heights" "$tmp"/r.sqlite*
    mkfifo "$tmp/heights"
    "$program" --input "$tmp/heights" --max 100 --stale-after 0 "$@" 2>"$tmp/stderr.log" &
    pid=$!
    python3 - "$tmp/heights" <<'PY' &
import math, sys, time
with open(sys.argv[1], "w") as out:
    i = 0
    while True:
        out.write("%.2f\n" % (50 + 40 * math.sin(i / 50)))
        out.flush()
        i += 1
        time.sleep(0.1)
PY
    feeder=$!
    sleep 5  # the intro, and the first batch
    local start end
    start=$(cpu_ticks "$pid")
    sleep "$seconds"
    end=$(cpu_ticks "$pid")
    kill "$feeder" "$pid" 2>/dev/null || true
    wait "$feeder" "$pid" 2>/dev/null || true
    feeder=
    pid=
    awk -v a="$start" -v b="$end" -v t="$ticks" -v s="$seconds" -v l="$label" \
        'BEGIN { printf "%-16s %6.2f %% of a core\n", l, 100 * (b - a) / t / s }'
}

for round in $(seq "$rounds"); do
    without=$(run "without" | tee /dev/stderr | awk '{print $2}')
    with=$(run "with --record" --record "$tmp/r.sqlite" | tee /dev/stderr | awk '{print $3}')
    awk -v a="$without" -v b="$with" -v r="$round" \
        'BEGIN { printf "round %d: recording costs %+.2f %% of a core\n", r, b - a }'
done
