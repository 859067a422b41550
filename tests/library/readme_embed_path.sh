#!/usr/bin/env bash
# The "Embed the gauge" path of docs/embedding.md, run as written: the build that
# `scripts/run.sh` does, then every command of that section in its order, with the guide's
# build folder and prefix replaced by this build and a scratch prefix. The example must then
# run and show the gauge.
# Arguments: BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1 source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# What scripts/run.sh builds, taken from the script itself.
build_line=$(grep -E '^cmake --build --preset release' "$source/scripts/run.sh") ||
    fail "scripts/run.sh builds nothing"
targets=$(sed -n 's/.*--target //p' <<<"$build_line")
# shellcheck disable=SC2086
cmake --build "$build" --target $targets >"$work/build.log" ||
    { tail -20 "$work/build.log"; fail "the build of scripts/run.sh fails"; }

guide=$source/docs/embedding.md
[ -f "$guide" ] || fail "no guide at $guide"
section=$(awk '/^## Embed the gauge/ { on = 1; next } /^## / { on = 0 } on' "$guide")
mapfile -t commands < <(grep -E '^    (cmake|build/)' <<<"$section" | sed 's/^    //')
[ "${#commands[@]}" -ge 3 ] || fail "the embed section of docs/embedding.md lost its commands"
cd "$work"
ln -s "$source/examples" examples
for command in "${commands[@]}"; do
    command=${command//build\/release/$build}
    command=${command//\/opt\/liftview/$work\/prefix}
    # The example's window runs until closed: here it saves a snapshot and quits.
    [[ $command == *liftview-embed-example ]] && command+=" --snapshot $work/shown.png"
    echo "\$ $command"
    timeout 300 bash -c "$command" >"$work/step.log" 2>&1 ||
        { tail -20 "$work/step.log"; fail "docs/embedding.md command failed: $command"; }
done
[ -s "$work/shown.png" ] || fail "the example showed nothing"
echo PASS
