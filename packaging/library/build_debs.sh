#!/usr/bin/env bash
# Builds the gauge library's Debian packages from a release build configured for /usr:
#   libliftview-gauge2     the shared library (with its symbols and shlibs files)
#   libliftview-gauge-dev  headers, the library link, CMake package, pkg-config file and
#                          Designer plugin
# The exported symbols are checked against libliftview-gauge2.symbols: a symbol that has
# gone fails the build (an ABI break needs a new SONAME). Prints the packages' paths.
# Arguments: BUILD_DIR OUTPUT_DIR
set -euo pipefail
build=$1 out=$2
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "library packages: $*" >&2; exit 1; }
source "$here/../deb_steps.sh"
read_build_facts

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --build "$build" --target liftview-gauge-library >/dev/null
DESTDIR="$work/all" cmake --install "$build" --component gauge-library >/dev/null
multiarch=$(cache CMAKE_INSTALL_LIBDIR)

runtime="$work/libliftview-gauge2"
dev="$work/libliftview-gauge-dev"
mkdir -p "$runtime/$(dirname "usr/$multiarch/x")" "$runtime/DEBIAN" "$dev/DEBIAN"
# The runtime: the library file and its SONAME link; everything else is for developers.
mv "$work/all/usr/$multiarch"/libliftview-gauge.so.2* "$runtime/usr/$multiarch/"
cp -a "$work/all/." "$dev/"
strip_and_open_files "$runtime" "$dev"
add_package_docs "$runtime"
add_package_docs "$dev"

# Dependencies from what the shared objects load; the plugin loads the runtime package.
mkdir -p "$work/shlibs/debian"
echo "Source: liftview-gauge" >"$work/shlibs/debian/control"
echo "libliftview-gauge 2 libliftview-gauge2 (>= $upstream)" >"$work/shlibs/debian/shlibs.local"
shlibdeps() {
    (cd "$work/shlibs" && dpkg-shlibdeps -O -l"$runtime/usr/$multiarch" "$@" 2>/dev/null |
        sed -n 's/^shlibs:Depends=//p')
}
runtime_depends=$(shlibdeps "$runtime/usr/$multiarch"/libliftview-gauge.so.2.*)
plugin=$(find "$dev" -name 'libliftview-gauge-designer.so')
dev_depends=$(shlibdeps "$plugin" | sed -E 's/(, )?libliftview-gauge2 \([^)]*\)//')
[ -n "$runtime_depends" ] && [ -n "$dev_depends" ] || fail "no dependencies found"

# The symbols file, checked against the library: none may have gone.
dpkg-gensymbols -plibliftview-gauge2 -v"$upstream" -P"$runtime" -e"$runtime/usr/$multiarch/libliftview-gauge.so.2.*" \
    -I"$here/libliftview-gauge2.symbols" -O"$work/symbols" -c1 >"$work/gensymbols.log" ||
    { cat "$work/gensymbols.log"; fail "the library lost symbols of its ABI"; }
cp "$work/symbols" "$runtime/DEBIAN/symbols"
echo "libliftview-gauge 2 libliftview-gauge2 (>= $upstream)" >"$runtime/DEBIAN/shlibs"
echo "activate-noawait ldconfig" >"$runtime/DEBIAN/triggers"
chmod 0644 "$runtime/DEBIAN/"*

write_control control-runtime.in "$runtime" "$runtime_depends"
write_control control-dev.in "$dev" "$dev_depends"
build_deb "$runtime" "$out"
build_deb "$dev" "$out"
