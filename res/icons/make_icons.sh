#!/usr/bin/env bash
# Redraws the icon PNGs in res/icons from make_icons.cpp.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/icons}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target liftview-make-icons
QT_QPA_PLATFORM=offscreen "$build/app/liftview-make-icons" res/icons
