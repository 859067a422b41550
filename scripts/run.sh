#!/usr/bin/env bash
# Sets up, builds and starts Liftview. On a desktop the program opens its window. Without a
# display it runs on a virtual X server instead: once the gauge's intro is over it saves a
# screenshot, prints where it is, and ends the program.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh run
# The tests and benchmarks of the release build need GoogleTest, Google Benchmark and more of
# Qt, which only the test set installs (bash scripts/setup.sh test): without them they stay
# out of the configuration; the program needs none of them.
with_tests=ON
for p in libgtest-dev libgmock-dev libbenchmark-dev qt6-declarative-dev qt6-tools-dev; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || with_tests=OFF
done
# A first build compiles each target in batches (a unity build): a faster full build.
cmake --preset release -DLIFTVIEW_BUILD_TESTS=$with_tests -DLIFTVIEW_BUILD_BENCH=$with_tests \
    -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 >/dev/null
# The program only: the gauge library and the QML module are for programs of your own
# (docs/embedding.md builds them).
cmake --build --preset release -j "$(nproc)" --target liftview
program=$PWD/build/release/app/liftview

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$program"
fi

out="${LIFTVIEW_OUTPUT:-$PWD/build/liftview-screenshot.png}"
mkdir -p "$(dirname "$out")"
echo "No display here: starting Liftview on a virtual X server."
LIFTVIEW_SHOT="$out" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
    bash -c '
        set -euo pipefail
        "$0" & pid=$!
        wid=$(timeout 20 xdotool search --sync --onlyvisible --name "^钩子$" | head -n1)
        sleep 4   # the 3-2-1 intro, then a few targets
        import -window "$wid" "$LIFTVIEW_SHOT"
        xdotool windowfocus --sync "$wid" key Escape || true
        for _ in $(seq 30); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill "$pid" 2>/dev/null || true
        wait "$pid" || true
    ' "$program"
echo "A screenshot of the running program is in $out"
echo "On a Linux desktop, run it with: $program"
