#!/usr/bin/env bash
# Installs the gauge library into a scratch prefix, then builds examples/embed against that
# prefix alone (find_package), checks the pkg-config file and what the library exports, and
# runs the example off-screen until it has shown the gauge: its picture must be the gauge's
# frame at the slider's height, as the render tool draws it. Then builds the host's tests
# (tests/library/consumer) against the same prefix and runs them.
# Arguments: BUILD_DIR SOURCE_DIR RENDER_TOOL CXX_COMPILER
set -euo pipefail
build=$1 source=$2 render_tool=$3 cxx=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix="$work/prefix"
cmake --build "$build" --target liftview-gauge-library >"$work/build-library.log"
cmake --install "$build" --prefix "$prefix" --component gauge-library >"$work/install.log"
echo "installed:"; (cd "$prefix" && find . -type f -o -type l | sort)

# Public headers: the widget, the reading's enums and the export macro, nothing of the
# gauge's inside.
headers=$(cd "$prefix/include" && find . -type f | sort | tr '\n' ' ')
[ "$headers" = "./liftview/gauge.h ./liftview/gauge_export.h ./liftview/reading.h ./liftview/version.h " ] ||
    fail "unexpected public headers: $headers"
! grep -E '#include "(gauge|platform)/' "$prefix/include/liftview/gauge.h" ||
    fail "the public header includes the program's own headers"

# The library exports the widget's functions, the meta-object of the reading's enums, and
# nothing else of ours (beside weak copies of Qt's own inline members, which the compiler
# emits where they are used).
library=$(find "$prefix" -name 'libliftview-gauge.so.*' -type f | head -n1)
[ -n "$library" ] || fail "no libliftview-gauge.so installed"
nm -D --defined-only -C "$library" | awk '$2 ~ /[TVWDRB]/ { $1 = ""; $2 = ""; print }' |
    sed 's/^ *//' | sort -u >"$work/exported.txt"
others=$(grep -v -E '^(liftview::Gauge|liftview::staticMetaObject$|typeinfo (name )?for liftview::Gauge|vtable for liftview::Gauge|non-virtual thunk to liftview::Gauge|(typeinfo|typeinfo name|vtable) for Q[A-Z]|Q[A-Z][A-Za-z]*(<[^>]*>)?::|_init|_fini|_edata|_end|__bss_start)' \
    "$work/exported.txt" || true)
[ -z "$others" ] || fail "the library exports more than the widget: $(head -5 <<<"$others")"
echo "exported: $(wc -l <"$work/exported.txt") symbols, all of liftview::Gauge"

# pkg-config: a one-file program compiles and links from its flags alone.
pcdir=$(dirname "$(find "$prefix" -name liftview-gauge.pc | head -n1)")
export PKG_CONFIG_PATH="$pcdir"
pkg-config --modversion liftview-gauge
cat >"$work/probe.cpp" <<'CPP'
#include <QApplication>
#include <liftview/gauge.h>
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    liftview::Gauge gauge;
    gauge.setTarget(1);
    return gauge.isStarted() || gauge.metaObject()->className() != QByteArray("liftview::Gauge");
}
CPP
# shellcheck disable=SC2046
"$cxx" -std=c++17 -fPIC "$work/probe.cpp" -o "$work/probe" $(pkg-config --cflags --libs liftview-gauge) \
    -Wl,-rpath,"$(pkg-config --variable=libdir liftview-gauge)"
"$work/probe" || fail "the pkg-config probe program failed"

# The example, configured with the scratch prefix as the only place to find Liftview.
cmake -S "$source/examples/embed" -B "$work/example" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_PREFIX_PATH="$prefix" >"$work/configure.log" ||
    { cat "$work/configure.log"; fail "the example does not configure against the prefix"; }
grep -q "Liftview_DIR:PATH=$prefix/" "$work/example/CMakeCache.txt" ||
    fail "find_package(Liftview) found something other than the scratch prefix"
cmake --build "$work/example" >"$work/build.log" ||
    { cat "$work/build.log"; fail "the example does not build"; }

read -r w h < <(timeout 60 "$work/example/liftview-embed-example" --snapshot "$work/shown.png")
echo "the example showed a ${w}x${h} gauge"
"$render_tool" gauge --value 28 --min 0 --max 40 --unit m --caption Hook --size "${w}x${h}" \
    -o "$work/expected.png"
differing=$(compare -metric AE "$work/shown.png" "$work/expected.png" null: 2>&1 | cut -d' ' -f1 || true)
echo "differing pixels against the render tool's frame at 28 m: $differing of $((w * h))"
[ "$differing" -le $((w * h / 1000)) ] || fail "the example does not show the gauge at 28 m"
# The host's tests: properties, signals, themes, focus, accessibility, Designer and uic.
plugins=$(dirname "$(find "$prefix" -name 'libliftview-gauge-designer.so' | head -n1)")
[ -d "$plugins" ] && [ "${plugins#"$prefix"/}" != "$plugins" ] || fail "no Designer plugin installed"
case "$plugins" in */qt6/plugins/designer) ;; *) fail "the Designer plugin lies outside qt6/plugins/designer: $plugins" ;; esac
cmake -S "$source/tests/library/consumer" -B "$work/consumer" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_PREFIX_PATH="$prefix" >"$work/consumer-configure.log" ||
    { cat "$work/consumer-configure.log"; fail "the host's tests do not configure against the prefix"; }
cmake --build "$work/consumer" >"$work/consumer-build.log" ||
    { cat "$work/consumer-build.log"; fail "the host's tests do not build"; }
LIFTVIEW_RENDER="$render_tool" LIFTVIEW_DESIGNER_PLUGINS="$plugins" \
    timeout 240 "$work/consumer/gauge-consumer-tests" || fail "the host's tests failed"
LC_ALL=zh_CN.UTF-8 timeout 60 "$work/consumer/gauge-consumer-tests" theTextsSpeakTheUsersLanguage ||
    fail "the gauge's texts are not translated into Simplified Chinese"
# The painted words in both languages, against the render tool's frames.
for locale in en_US.UTF-8 zh_CN.UTF-8; do
    LC_ALL=$locale LIFTVIEW_RENDER="$render_tool" timeout 120 "$work/consumer/gauge-consumer-tests" \
        theWordsArePaintedInTheUsersLanguage aHostsOwnTranslatorGivesTheWords ||
        fail "the gauge's painted words are not those of $locale"
done
echo PASS
