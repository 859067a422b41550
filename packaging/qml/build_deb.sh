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

cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
[ "$(cache CMAKE_INSTALL_PREFIX)" = /usr ] || fail "the build is not configured for /usr"
mail=$(cache LIFTVIEW_MAIL_ADDRESS)
host=$(cache LIFTVIEW_WEB_HOST)
upstream=$(grep -o 'LIFTVIEW_VERSION_STRING "[^"]*"' "$build/library/include/liftview/version.h" |
    cut -d'"' -f2)
version="$upstream-1"
arch=$(dpkg --print-architecture)
name=qml6-module-liftview

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --build "$build" --target liftview-qml-module >/dev/null
package="$work/$name"
DESTDIR="$package" cmake --install "$build" --component qml-module >/dev/null
[ -f "$package/usr/$(cache CMAKE_INSTALL_LIBDIR)/qt6/qml/Liftview/qmldir" ] ||
    fail "the module is not in Qt's QML folder"
mkdir -p "$package/DEBIAN"
find "$package" -name '*.so' -type f -exec strip --strip-unneeded \
    --remove-section=.comment --remove-section=.note {} +
find "$package" -type f -exec chmod 0644 {} +

doc="$package/usr/share/doc/$name"
mkdir -p "$doc"
cp "$build/packaging/copyright" "$doc/copyright"
sed -e "s/@VERSION@/$version/" -e "s/@MAIL@/$mail/" "$here/changelog.in" |
    gzip -9 -n >"$doc/changelog.Debian.gz"
# Packaged by its developers, not uploaded to Debian: no ITP bug for the first entry.
mkdir -p "$package/usr/share/lintian/overrides"
echo "$name: initial-upload-closes-no-bugs [usr/share/doc/$name/changelog.Debian.gz:1]" \
    >"$package/usr/share/lintian/overrides/$name"

# Dependencies from what the plugin loads, and the QtQuick module its qmldir depends on.
mkdir -p "$work/shlibs/debian"
echo "Source: liftview-gauge" >"$work/shlibs/debian/control"
plugin=$(find "$package" -name '*.so' -type f)
depends=$(cd "$work/shlibs" && dpkg-shlibdeps -O "$plugin" 2>/dev/null |
    sed -n 's/^shlibs:Depends=//p')
[ -n "$depends" ] || fail "no dependencies found"
depends="$depends, qml6-module-qtquick"

sed -e "s/@VERSION@/$version/" -e "s/@ARCH@/$arch/" -e "s/@MAIL@/$mail/" \
    -e "s/@HOST@/$host/" -e "s/@DEPENDS@/$depends/" \
    -e "s/@SIZE@/$(du -sk --exclude=DEBIAN "$package" | cut -f1)/" "$here/control.in" \
    >"$package/DEBIAN/control"
(cd "$package" && find . -path ./DEBIAN -prune -o -type f -printf '%P\0' |
    xargs -0 md5sum >DEBIAN/md5sums)
chmod 0644 "$package/DEBIAN/control" "$package/DEBIAN/md5sums"

mkdir -p "$out"
deb="$out/${name}_${version}_$arch.deb"
dpkg-deb --root-owner-group -Zxz --build "$package" "$deb" >/dev/null
echo "$deb"
