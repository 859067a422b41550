#!/usr/bin/env bash
# A static build of the gauge library (BUILD_SHARED_LIBS=OFF) gives the same CMake package:
# installed into a scratch prefix, the example builds against it with find_package alone,
# links no liftview shared library, and shows the gauge's frame as the render tool draws it.
# Arguments: SOURCE_DIR RENDER_TOOL CXX_COMPILER
set -euo pipefail
source=$1 render_tool=$2 cxx=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake -S "$source" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER="$cxx" \
    -DBUILD_SHARED_LIBS=OFF -DLIFTVIEW_BUILD_TESTS=OFF -DLIFTVIEW_BUILD_BENCH=OFF \
    -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 \
    >"$work/configure.log" || { tail -20 "$work/configure.log"; fail "no static configuration"; }
cmake --build "$work/build" --target liftview-gauge-library >"$work/build.log" ||
    { tail -30 "$work/build.log"; fail "the static library does not build"; }
prefix="$work/prefix"
cmake --install "$work/build" --prefix "$prefix" --component gauge-library >/dev/null
[ -n "$(find "$prefix" -name 'libliftview-gauge.a')" ] || fail "no libliftview-gauge.a installed"
[ -z "$(find "$prefix" -name 'libliftview-gauge.so*')" ] || fail "a static build installed a shared library"

cmake -S "$source/examples/embed" -B "$work/example" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_PREFIX_PATH="$prefix" >"$work/example.log" ||
    { cat "$work/example.log"; fail "the example does not configure against the static package"; }
cmake --build "$work/example" >>"$work/example.log" ||
    { tail -30 "$work/example.log"; fail "the example does not link the static library"; }
! ldd "$work/example/liftview-embed-example" | grep -q liftview ||
    fail "the example still needs a liftview shared library"

read -r w h < <(timeout 60 "$work/example/liftview-embed-example" --snapshot "$work/shown.png")
"$render_tool" gauge --value 28 --min 0 --max 40 --unit m --caption Hook --size "${w}x${h}" \
    -o "$work/expected.png"
differing=$(compare -metric AE "$work/shown.png" "$work/expected.png" null: 2>&1 | cut -d' ' -f1 || true)
echo "differing pixels against the render tool's frame at 28 m: $differing of $((w * h))"
[ "$differing" -le $((w * h / 1000)) ] || fail "the statically linked example does not show the gauge"
echo PASS
