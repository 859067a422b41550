#!/usr/bin/env bash
# The QML module as a QML author meets it: qmllint knows the type from the built module
# (the example is clean, a misuse warns), and the module installed into a scratch prefix is
# found by Qt's qml tool from a clean environment with only the documented import path.
# Arguments: BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1 source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
qtbin=/usr/lib/qt6/bin

cmake --build "$build" --target liftview-qml-module >"$work/build.log" ||
    { cat "$work/build.log"; fail "the module does not build"; }

echo "== qmllint: the example"
"$qtbin/qmllint" -I "$build/qml" "$source/examples/qml/main.qml" >"$work/lint.txt" 2>&1 ||
    { cat "$work/lint.txt"; fail "qmllint fails on the example"; }
[ ! -s "$work/lint.txt" ] || { cat "$work/lint.txt"; fail "qmllint warns on the example"; }

echo "== qmllint: a misuse"
if "$qtbin/qmllint" -I "$build/qml" "$source/tests/quick/misused.qml" >"$work/misuse.txt" 2>&1; then
    cat "$work/misuse.txt"; fail "qmllint passes a misused HookGauge"
fi
cat "$work/misuse.txt"
for line in 7 8 9; do
    grep -q ":$line:" "$work/misuse.txt" || fail "qmllint says nothing about line $line"
done

echo "== installed into a scratch prefix"
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" --component qml-module >/dev/null
(cd "$prefix" && find . -type f | sort)
imports=$(find "$prefix" -type d -name qml -path '*/qt6/qml')
[ -f "$imports/Liftview/qmldir" ] || fail "no qmldir under PREFIX/LIBDIR/qt6/qml/Liftview"
# A QML program need not carry Qt Widgets for the gauge.
! readelf -d "$imports"/Liftview/*.so | grep -q 'NEEDED.*Widgets' ||
    fail "the plugin loads Qt Widgets"

echo "== found by the qml tool from a clean environment"
env -i PATH=/usr/bin:/bin HOME="$work" QT_QPA_PLATFORM=offscreen QML_IMPORT_PATH="$imports" \
    timeout 60 "$qtbin/qml" "$source/tests/quick/settles.qml" >"$work/qml.txt" 2>&1 ||
    { cat "$work/qml.txt"; fail "the qml tool did not run the probe to its end"; }
cat "$work/qml.txt"
grep -q "settled at 12" "$work/qml.txt" || fail "the gauge did not settle in the qml tool"

echo "== the example in the qml tool"
status=0
env -i PATH=/usr/bin:/bin HOME="$work" QT_QPA_PLATFORM=offscreen QML_IMPORT_PATH="$imports" \
    timeout 5 "$qtbin/qml" "$source/examples/qml/main.qml" >"$work/example.txt" 2>&1 || status=$?
cat "$work/example.txt"
[ "$status" -eq 124 ] || fail "the example ended by itself (exit $status) instead of running"
grep -q "hook at 28 m" "$work/example.txt" || fail "the example's gauge did not settle at 28 m"
echo PASS
