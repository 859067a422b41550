#!/usr/bin/env bash
# Builds the gauge library's Debian packages from a release build configured for /usr:
#   libliftview-gauge1     the shared library (with its symbols and shlibs files)
#   libliftview-gauge-dev  headers, the library link, CMake package, pkg-config file and
#                          Designer plugin
# The exported symbols are checked against libliftview-gauge1.symbols: a symbol that has
# gone fails the build (an ABI break needs a new SONAME). Prints the packages' paths.
# Arguments: BUILD_DIR OUTPUT_DIR
set -euo pipefail
build=$1 out=$2
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "library packages: $*" >&2; exit 1; }

cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
[ "$(cache CMAKE_INSTALL_PREFIX)" = /usr ] || fail "the build is not configured for /usr"
mail=$(cache LIFTVIEW_MAIL_ADDRESS)
host=$(cache LIFTVIEW_WEB_HOST)
upstream=$(grep -o 'LIFTVIEW_VERSION_STRING "[^"]*"' "$build/library/include/liftview/version.h" |
    cut -d'"' -f2)
version="$upstream-1"
arch=$(dpkg --print-architecture)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --build "$build" --target liftview-gauge-library >/dev/null
DESTDIR="$work/all" cmake --install "$build" --component gauge-library >/dev/null
multiarch=$(cache CMAKE_INSTALL_LIBDIR)

runtime="$work/libliftview-gauge1"
dev="$work/libliftview-gauge-dev"
mkdir -p "$runtime/$(dirname "usr/$multiarch/x")" "$runtime/DEBIAN" "$dev/DEBIAN"
# The runtime: the library file and its SONAME link; everything else is for developers.
mv "$work/all/usr/$multiarch"/libliftview-gauge.so.1* "$runtime/usr/$multiarch/"
cp -a "$work/all/." "$dev/"
find "$runtime" "$dev" -name '*.so*' -type f -exec strip --strip-unneeded \
    --remove-section=.comment --remove-section=.note {} +
find "$runtime" "$dev" -type f -exec chmod 0644 {} +

# Copyright and changelog in each package's documentation folder.
for package in "$runtime" "$dev"; do
    doc="$package/usr/share/doc/$(basename "$package")"
    mkdir -p "$doc"
    cp "$build/packaging/copyright" "$doc/copyright"
    sed -e "s/@VERSION@/$version/" -e "s/@MAIL@/$mail/" "$here/changelog.in" |
        gzip -9 -n >"$doc/changelog.Debian.gz"
    # Packaged by its developers, not uploaded to Debian: no ITP bug for the first entry.
    overrides="$package/usr/share/lintian/overrides"
    mkdir -p "$overrides"
    echo "$(basename "$package"): initial-upload-closes-no-bugs [usr/share/doc/$(basename "$package")/changelog.Debian.gz:1]" \
        >"$overrides/$(basename "$package")"
done

# Dependencies from what the shared objects load; the plugin loads the runtime package.
mkdir -p "$work/shlibs/debian"
echo "Source: liftview-gauge" >"$work/shlibs/debian/control"
echo "libliftview-gauge 1 libliftview-gauge1 (>= $upstream)" >"$work/shlibs/debian/shlibs.local"
shlibdeps() {
    (cd "$work/shlibs" && dpkg-shlibdeps -O -l"$runtime/usr/$multiarch" "$@" 2>/dev/null |
        sed -n 's/^shlibs:Depends=//p')
}
runtime_depends=$(shlibdeps "$runtime/usr/$multiarch"/libliftview-gauge.so.1.*)
plugin=$(find "$dev" -name 'libliftview-gauge-designer.so')
dev_depends=$(shlibdeps "$plugin" | sed -E 's/(, )?libliftview-gauge1 \([^)]*\)//')
[ -n "$runtime_depends" ] && [ -n "$dev_depends" ] || fail "no dependencies found"

# The symbols file, checked against the library: none may have gone.
dpkg-gensymbols -plibliftview-gauge1 -v"$upstream" -P"$runtime" -e"$runtime/usr/$multiarch/libliftview-gauge.so.1.*" \
    -I"$here/libliftview-gauge1.symbols" -O"$work/symbols" -c1 >"$work/gensymbols.log" ||
    { cat "$work/gensymbols.log"; fail "the library lost symbols of its ABI"; }
cp "$work/symbols" "$runtime/DEBIAN/symbols"
echo "libliftview-gauge 1 libliftview-gauge1 (>= $upstream)" >"$runtime/DEBIAN/shlibs"
echo "activate-noawait ldconfig" >"$runtime/DEBIAN/triggers"
chmod 0644 "$runtime/DEBIAN/"*

control() {
    local template=$1 package=$2 depends=$3
    sed -e "s/@VERSION@/$version/" -e "s/@ARCH@/$arch/" -e "s/@MAIL@/$mail/" \
        -e "s/@HOST@/$host/" -e "s/@DEPENDS@/$depends/" \
        -e "s/@SIZE@/$(du -sk --exclude=DEBIAN "$package" | cut -f1)/" "$here/$template" \
        >"$package/DEBIAN/control"
    (cd "$package" && find . -path ./DEBIAN -prune -o -type f -printf '%P\0' |
        xargs -0 md5sum >DEBIAN/md5sums)
    chmod 0644 "$package/DEBIAN/control" "$package/DEBIAN/md5sums"
}
control control-runtime.in "$runtime" "$runtime_depends"
control control-dev.in "$dev" "$dev_depends"

mkdir -p "$out"
for package in "$runtime" "$dev"; do
    deb="$out/$(basename "$package")_${version}_$arch.deb"
    dpkg-deb --root-owner-group -Zxz --build "$package" "$deb" >/dev/null
    echo "$deb"
done
