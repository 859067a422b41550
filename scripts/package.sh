#!/usr/bin/env bash
# Builds the Debian package from a release build, checks it with lintian (any error or
# warning fails), unpacks it into a scratch root and runs the installed render tool from
# there. Then the same for the gauge library's packages (libliftview-gauge2,
# libliftview-gauge-dev): lintian, unpacked into a scratch root, the example built against
# them and run. Then the reference's package (libliftview-gauge-doc): lintian, its main page's
# examples, its Qt help file read for every property and registered with Qt Assistant. Then
# the QML module's package (qml6-module-liftview): lintian, unpacked, and its gauge run by
# Qt's qml tool from there. Prints where the packages are.
set -euo pipefail
cd "$(dirname "$0")/.."

echo "== package: configure and build"
# Warnings fail the debug build of scripts/test.sh; at -O3 GCC 12 also reports false ones
# (-Wrestrict, -Wmaybe-uninitialized through std::optional), so here they only show.
cmake --preset package -DLIFTVIEW_WERROR=OFF -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 >/dev/null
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

echo "== package: the gauge library"
rm -f build/package/libliftview-gauge*.deb
mapfile -t library_debs < <(bash packaging/library/build_debs.sh build/package build/package)
for deb in "${library_debs[@]}"; do
    echo "== package: $deb"
    lintian --fail-on error,warning --display-info "$deb"
    dpkg -x "$deb" "$root/library"
done
cmake -S examples/embed -B "$root/example" -DCMAKE_PREFIX_PATH="$root/library/usr" >/dev/null
cmake --build "$root/example" >/dev/null
grep -q "Liftview_DIR:PATH=$root/library/usr/" "$root/example/CMakeCache.txt" || {
    echo "package: the example did not find Liftview in the unpacked packages" >&2
    exit 1
}
QT_QPA_PLATFORM=offscreen timeout 60 "$root/example/liftview-embed-example" \
    --snapshot "$root/example.png" >/dev/null
file "$root/example.png" | grep -q "PNG image data" || {
    echo "package: the example built against the packages showed no gauge" >&2
    exit 1
}

echo "== package: the gauge library's reference"
rm -f build/package/libliftview-gauge-doc_*.deb
doc_deb=$(bash packaging/library/build_doc_deb.sh build/package build/package)
echo "== package: $doc_deb"
lintian --fail-on error,warning --display-info "$doc_deb"
dpkg -x "$doc_deb" "$root/doc"
# The main page carries the widget's, Designer's and QML's examples.
sed -e 's/<[^>]*>//g' -e 's/&lt;/</g; s/&gt;/>/g; s/&quot;/"/g; s/&amp;/\&/g' \
    "$root/doc/usr/share/doc/libliftview-gauge-doc/html/index.html" >"$root/mainpage.txt"
for example in "new liftview::Gauge(window)" "ui.setupUi(form)" "loader.load(&file, parent)" \
    "import Liftview 2.0" "HookGauge {"; do
    grep -qF "$example" "$root/mainpage.txt" || {
        echo "package: the reference's main page lacks the example with \"$example\"" >&2
        exit 1
    }
done
# The Qt help file lists every property in Qt's form, and Qt Assistant takes it into a
# help collection.
qch="$root/doc/usr/share/qt6/doc/liftview-gauge.qch"
python3 tests/library/reference_lists_properties.py library/include/liftview/gauge.h \
    gauge/model/include/liftview/reading.h "$qch"
printf '<?xml version="1.0" encoding="utf-8"?>\n<QHelpCollectionProject version="1.0"/>\n' \
    >"$root/help.qhcp"
/usr/lib/qt6/libexec/qhelpgenerator -s "$root/help.qhcp" -o "$root/help.qhc" >/dev/null
QT_QPA_PLATFORM=offscreen timeout 60 /usr/lib/qt6/bin/assistant -collectionFile "$root/help.qhc" \
    -register "$qch" >"$root/assistant.txt" 2>&1 || true
grep -q "successfully registered" "$root/assistant.txt" || {
    cat "$root/assistant.txt" >&2
    echo "package: Qt Assistant does not register the reference's help file" >&2
    exit 1
}

echo "== package: the QML module"
rm -f build/package/qml6-module-liftview_*.deb
qml_deb=$(bash packaging/qml/build_deb.sh build/package build/package)
echo "== package: $qml_deb"
lintian --fail-on error,warning --display-info "$qml_deb"
dpkg -x "$qml_deb" "$root/qml"
imports=$(find "$root/qml" -type d -path '*/qt6/qml')
QT_QPA_PLATFORM=offscreen QML_IMPORT_PATH="$imports" timeout 60 /usr/lib/qt6/bin/qml \
    tests/quick/settles.qml 2>&1 | grep -q "settled at 12" || {
    echo "package: the unpacked QML module did not show a settled gauge in the qml tool" >&2
    exit 1
}
echo "== package: passed"
