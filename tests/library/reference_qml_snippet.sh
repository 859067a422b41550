#!/usr/bin/env bash
# The reference's QML example (library/docs/snippets/hook_gauge.qml) as a QML author meets
# it: qmllint finds nothing to say against the built module, and Qt's qml tool runs it
# until the hook rests on the slider's 28 m.
# Arguments: BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1 source=$2
snippet="$source/library/docs/snippets/hook_gauge.qml"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
qtbin=/usr/lib/qt6/bin

cmake --build "$build" --target liftview-qml-module >"$work/build.log" ||
    { cat "$work/build.log"; fail "the module does not build"; }

"$qtbin/qmllint" -I "$build/qml" "$snippet" >"$work/lint.txt" 2>&1 ||
    { cat "$work/lint.txt"; fail "qmllint fails on the example"; }
[ ! -s "$work/lint.txt" ] || { cat "$work/lint.txt"; fail "qmllint warns on the example"; }

status=0
env -i PATH=/usr/bin:/bin HOME="$work" QT_QPA_PLATFORM=offscreen QML_IMPORT_PATH="$build/qml" \
    timeout 5 "$qtbin/qml" "$snippet" >"$work/run.txt" 2>&1 || status=$?
cat "$work/run.txt"
[ "$status" -eq 124 ] || fail "the example ended by itself (exit $status) instead of running"
grep -q "hook at 28.0 m" "$work/run.txt" || fail "the example's gauge did not settle at 28 m"
echo PASS
