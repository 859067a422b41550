#!/usr/bin/env bash
# Builds the Debian package of the gauge library's reference from a release build
# configured for /usr:
#   libliftview-gauge-doc  the HTML under /usr/share/doc/libliftview-gauge-doc/html, registered
#                          with doc-base, and the Qt help file liftview-gauge.qch in Qt 6's
#                          documentation folder, where Qt Creator finds it
# The build must have found Doxygen and Qt's help generator (qt6-documentation-tools) when
# it was configured. Prints the package's path.
# Arguments: BUILD_DIR OUTPUT_DIR
set -euo pipefail
build=$1 out=$2
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "reference package: $*" >&2; exit 1; }
source "$here/../deb_steps.sh"
read_build_facts
arch=all
name=libliftview-gauge-doc

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --build "$build" --target liftview-gauge-docs >"$work/docs.log" ||
    { cat "$work/docs.log" >&2; fail "the reference does not build"; }
package="$work/$name"
DESTDIR="$package" cmake --install "$build" --component gauge-library-docs >/dev/null
[ -f "$package/usr/share/doc/$name/html/index.html" ] || fail "no HTML reference installed"
[ -f "$package/usr/share/qt6/doc/liftview-gauge.qch" ] ||
    fail "no Qt help file installed (configure the build with qt6-documentation-tools)"
mkdir -p "$package/DEBIAN" "$package/usr/share/doc-base"
cp "$here/$name.doc-base" "$package/usr/share/doc-base/$name.liftview-gauge"
strip_and_open_files "$package"
add_package_docs "$package"

write_control control-doc.in "$package" ""
build_deb "$package" "$out"
