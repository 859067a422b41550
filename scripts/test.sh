#!/usr/bin/env bash
# Sets up, builds and runs every test of Liftview: the whole suite in a debug build with
# warnings as errors, again under AddressSanitizer + UndefinedBehaviorSanitizer, the
# threaded tests under ThreadSanitizer, the fuzz targets for a bounded time, and the Debian
# package (lintian-clean, its installed render tool run from a scratch root).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh test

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
bash scripts/package.sh
echo "== all tests passed"
