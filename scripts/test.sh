#!/usr/bin/env bash
# Sets up, builds and runs every test of Liftview: the whole suite in a debug build with
# warnings as errors, again under AddressSanitizer + UndefinedBehaviorSanitizer, the
# threaded tests under ThreadSanitizer, the fuzz targets for a bounded time, and the Debian
# package (lintian-clean, its installed render tool run from a scratch root).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh test

jobs=$(nproc)
# Every build here is a full one: each target's sources are compiled in batches (a unity
# build), which parses Qt's and GoogleTest's headers once per batch rather than once per file.
unity=(-DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16)
# run_preset PRESET TARGET [CTEST ARGUMENTS...]: builds TARGET ("all" for everything) of the
# preset and runs its tests.
run_preset() {
    local preset=$1 target=$2
    shift 2
    echo "== $preset: configure and build"
    cmake --preset "$preset" -DLIFTVIEW_WERROR=ON "${unity[@]}" >/dev/null
    cmake --build --preset "$preset" -j "$jobs" --target "$target"
    echo "== $preset: test"
    ctest --preset "$preset" -j "$jobs" "$@"
}

run_preset debug all
run_preset asan all
# Under ThreadSanitizer only what the threaded tests run is built.
run_preset tsan liftview-thread-tests -L threads
if [ -x scripts/fuzz.sh ]; then
    bash scripts/fuzz.sh
fi
bash scripts/package.sh
echo "== all tests passed"
