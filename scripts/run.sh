#!/usr/bin/env bash
# Sets up, builds and runs Liftview's main job: renders a gauge frame to a PNG file with the
# headless render tool and prints where it is.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"

out="${LIFTVIEW_OUTPUT:-$PWD/build/gauge.png}"
./build/release/tools/liftview-render gauge --value 37 --size 228x352 -o "$out"
echo "A gauge frame is in $out"
