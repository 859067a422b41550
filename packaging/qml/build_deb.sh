#!/usr/bin/env bash
# Builds the Debian package of the QML module from a release build configured for /usr:
#   qml6-module-liftview  the module Liftview (qmldir, type information and plugin) in Qt 6's
#                         QML folder, /usr/lib/<multiarch>/qt6/qml/Liftview
# Prints the package's path.
# Arguments: BUILD_DIR OUTPUT_DIR
set -euo pipefail
build=$1 out=$2
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "QML module package: $*" >&2; exit 1; }
source "$here/../deb_steps.sh"
read_build_facts
name=qml6-module-liftview

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --build "$build" --target liftview-qml-module >/dev/null
package="$work/$name"
DESTDIR="$package" cmake --install "$build" --component qml-module >/dev/null
[ -f "$package/usr/$(cache CMAKE_INSTALL_LIBDIR)/qt6/qml/Liftview/qmldir" ] ||
    fail "the module is not in Qt's QML folder"
mkdir -p "$package/DEBIAN"
strip_and_open_files "$package"
add_package_docs "$package"

# Dependencies from what the plugin loads, and the QtQuick module its qmldir depends on.
mkdir -p "$work/shlibs/debian"
echo "Source: liftview-gauge" >"$work/shlibs/debian/control"
plugin=$(find "$package" -name '*.so' -type f)
depends=$(cd "$work/shlibs" && dpkg-shlibdeps -O "$plugin" 2>/dev/null |
    sed -n 's/^shlibs:Depends=//p')
[ -n "$depends" ] || fail "no dependencies found"
depends="$depends, qml6-module-qtquick"

write_control control.in "$package" "$depends"
build_deb "$package" "$out"
