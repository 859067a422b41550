#!/usr/bin/env bash
# Sets up, builds and runs every test of Liftview: the whole suite in a debug build with
# warnings as errors, again under AddressSanitizer + UndefinedBehaviorSanitizer, the
# threaded tests under ThreadSanitizer, and the fuzz targets for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

jobs=$(nproc)
run_preset() {
    local preset=$1
    shift
    echo "== $preset: configure and build"
    cmake --preset "$preset" -DLIFTVIEW_WERROR=ON >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    echo "== $preset: test"
    ctest --preset "$preset" -j "$jobs" "$@"
}

run_preset debug
run_preset asan
run_preset tsan -L threads
if [ -x scripts/fuzz.sh ]; then
    bash scripts/fuzz.sh
fi
echo "== all tests passed"
