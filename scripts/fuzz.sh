#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a bounded time (FUZZ_SECONDS, 60 by
# default). Fails on any crash, sanitizer report or timeout the fuzzer finds; what it found
# stays in build/fuzz/artifacts.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-60}
echo "== fuzz: configure and build (the whole project, so that clang stays warning-free too)"
cmake --preset fuzz -DLIFTVIEW_WERROR=ON -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

artifacts=build/fuzz/artifacts
mkdir -p "$artifacts"
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp tests/hyperlink/fuzz/corpus/* "$corpus/"

echo "== fuzz: handler command, ${seconds} s"
build/fuzz/tests/hyperlink/fuzz/liftview_fuzz_handler_command \
    -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$artifacts/" "$corpus"
echo "== fuzz: clean"
