#!/usr/bin/env bash
# A file given as the input is followed as it grows, and read again from its start when it
# is truncated and refilled or replaced by a new file under its name.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/e2e_hook_probe.sh"

file="$work/heights.log"
printf '# crane 1\n80\n' >"$file"
start_program --input "$file"
find_gauge
wait_for_hook 80 0 100

echo 30 >>"$file"
wait_for_hook 30 0 100

# Truncated, then refilled once the follower has seen it empty.
: >"$file"
truncation_told() { grep -q "was truncated" "$work/program.log"; }
wait_until 20 truncation_told || fail "the truncation was not told"
echo 65 >>"$file"
wait_for_hook 65 0 100

# Replaced: a new file renamed over the old name.
printf '90\n10\n' >"$file.new"
mv "$file.new" "$file"
wait_for_hook 10 0 100
grep -q "was replaced" "$work/program.log" || fail "the replacement was not told"
kill -0 "$app_pid" || fail "the program ended"
echo "PASS"
