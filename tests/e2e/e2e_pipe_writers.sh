#!/usr/bin/env bash
# A named pipe written by a new writer each second (`echo N > PIPE`, the README's own use):
# the reading stays live throughout, for each writer closes only its own end, not the
# source. Every second's screenshot is the render tool's live frame, never the lost one.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/e2e_hook_probe.sh"
source "$(dirname "$0")/e2e_reading_frames.sh"

model=(--max 40)
mkfifo "$work/hook"
start_program --input "$work/hook" "${model[@]}"
find_gauge
reference live_20 --value 20
reference lost_20 --value 20 --state lost

echo 20 >"$work/hook"
expect_state 20 "the live reading 20 after the first writer" live_20
for second in 1 2 3 4 5 6 7 8 9 10; do
    echo 20 >"$work/hook"
    sleep 1
    looks_like lost_20 && fail "the reading turned lost between writers (second $second)"
    looks_like live_20 || fail "the reading was not live between writers (second $second)"
done
echo "the reading stayed live through ten writers, one a second"
echo "PASS"
