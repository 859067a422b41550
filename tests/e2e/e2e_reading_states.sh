#!/usr/bin/env bash
# The reading's state and zone on a real named pipe, each recognised on the screen as the
# render tool draws it: waiting before the first line, live after it, stale after the stale
# time of silence (and after bad lines alone), the limit zone on the hook before the hook
# has reached a value beyond the upper limit, stale (not lost) once the writer closes the pipe.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/e2e_hook_probe.sh"
source "$(dirname "$0")/e2e_reading_frames.sh"

model=(--max 40000 --upper-warning 30000 --upper-limit 35000)
mkfifo "$work/heights"
start_program --input "$work/heights" "${model[@]}" --stale-after 2
exec 3>"$work/heights"
find_gauge

# keep_writing LINE: writes LINE twice a second until stop_writing, so that a reading stays
# live however long a busy machine takes to show it.
writer=
keep_writing() {
    (while echo "$1" >&3; do sleep 0.5; done) &
    writer=$!
}
stop_writing() {
    kill "$writer"
    wait "$writer" 2>/dev/null || true
}

reference waiting --value 0 --state waiting
expect_state 10 "waiting before the first line" waiting

reference live_1000 --value 1000
keep_writing 1000
expect_state 20 "the live reading 1000 after the first line" live_1000
stop_writing

read -r -a stale_1000 <<<"$(stale_ages 1000)"
expect_state 15 "the stale reading 1000 after two seconds of silence" "${stale_1000[@]}"

# Bad lines keep coming, and the reading turns stale all the same.
reference live_2000 --value 2000
keep_writing 2000
expect_state 20 "the live reading 2000" live_2000
stop_writing
read -r -a stale_2000 <<<"$(stale_ages 2000)"
keep_writing "not a height"
expect_state 15 "the stale reading 2000 while only bad lines come" "${stale_2000[@]}"
stop_writing

# Beyond the upper limit: the hook turns red (limit zone) while it still travels. The
# limit's own mark is red too, but only a line across the shank's column; the red hook's
# shank is a run of rows down from the hook's top.
red_hook_top() {
    local column
    column=$(awk -v w="$gw" -v h="$gh" 'BEGIN { printf "%d\n", w / 2 - 5 * h / 100 }')
    convert "$1" -crop "1x${gh}+$((gx + column))+${gy}" +repage -depth 8 txt:- |
        awk -F'[,:() ]+' 'NR > 1 { red = $3 > 150 && $4 < 90 && $5 < 90
                if (!red) { run = 0; next }
                if (run++ == 0) start = $2
                if (run >= 4) { print start; found = 1; exit } }
            END { if (!found) print "none" }'
}
red_hook() {
    shot "$work/zone.png"
    # The probe stops reading at the row it finds: its pipe may end with SIGPIPE.
    hook_seen=$(red_hook_top "$work/zone.png" || true)
    [ "$hook_seen" != none ]
}
reference limit_39000 --value 39000
keep_writing 39000
wait_until 10 red_hook || fail "the hook never showed the limit zone"
hook_expected=$(expected_hook_top 39000 0 40000)
echo "limit zone shown with the hook's top on row $hook_seen, on its way to $hook_expected"
# That the zone comes with the target's first frame, not with the hook's arrival, is the gauge
# tests' to show: a screenshot taken on a loaded machine may come after the arrival.
awk -v a="$hook_seen" -v e="$hook_expected" 'BEGIN { exit !(a - e > 3) }' &&
    echo "the limit zone showed while the hook was still on its way"
expect_state 20 "the live reading 39000 in the limit zone" limit_39000
stop_writing

# The writer closes the pipe: the source is not gone (the next writer goes on), so the last
# value stays and turns stale with the silence, never lost.
reference lost_39000 --value 39000 --state lost
read -r -a stale_39000 <<<"$(stale_ages 39000)"
exec 3>&-
expect_state 15 "the stale reading 39000 after the writer closed the pipe" "${stale_39000[@]}"
looks_like lost_39000 && fail "a writer that closed the pipe turned the reading lost"
kill -0 "$app_pid" || fail "the program ended with its input"
echo "PASS"
