#!/usr/bin/env bash
# Builds the Debian package from a release build, checks it with lintian (any error or
# warning fails), unpacks it into a scratch root and runs the installed render tool from
# there. Prints where the package is.
set -euo pipefail
cd "$(dirname "$0")/.."

echo "== package: configure and build"
# Warnings fail the debug build of scripts/test.sh; at -O3 GCC 12 also reports false ones
# (-Wrestrict, -Wmaybe-uninitialized through std::optional), so here they only show.
cmake --preset package -DLIFTVIEW_WERROR=OFF >/dev/null
cmake --build --preset package -j "$(nproc)"
rm -f build/package/*.deb
(cd build/package && cpack -G DEB >/dev/null)
deb=$(ls build/package/liftview_*.deb)
echo "== package: $deb"

echo "== package: lintian"
# Warnings fail as errors do; "info" and "pedantic" remarks are shown but pass.
lintian --fail-on error,warning --display-info "$deb"

echo "== package: installed into a scratch root"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
tool="$root/usr/bin/liftview-render"
"$tool" --help | head -n 1
"$tool" gauge --value 37 --size 200x300 -o "$root/gauge.png"
file "$root/gauge.png" | grep -q "PNG image data, 200 x 300" || {
    echo "package: the installed liftview-render did not write a 200x300 PNG" >&2
    exit 1
}
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml
desktop-file-validate "$root"/usr/share/applications/*.desktop
for page in liftview liftview-render; do
    man -l "$root/usr/share/man/man1/$page.1.gz" >/dev/null 2>&1 || {
        echo "package: manual page $page.1.gz does not format" >&2
        exit 1
    }
done
echo "== package: passed"
