# Steps shared by the scripts that build this project's Debian packages from a release
# build; sourced by them after they set `build` (the build folder), `here` (their own folder,
# with changelog.in and the control templates) and `fail`.

# The build's CMake cache entry NAME.
cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }

# Sets what every package states: mail, host, upstream, version, arch. The build must be
# configured for /usr, where the packages install.
read_build_facts() {
    [ "$(cache CMAKE_INSTALL_PREFIX)" = /usr ] || fail "the build is not configured for /usr"
    mail=$(cache LIFTVIEW_MAIL_ADDRESS)
    host=$(cache LIFTVIEW_WEB_HOST)
    upstream=$(grep -o 'LIFTVIEW_VERSION_STRING "[^"]*"' \
        "$build/library/include/liftview/version.h" | cut -d'"' -f2)
    version="$upstream-1"
    arch=$(dpkg --print-architecture)
}

# Strips the shared objects under the folders given and makes every file 0644.
strip_and_open_files() {
    find "$@" -name '*.so*' -type f -exec strip --strip-unneeded \
        --remove-section=.comment --remove-section=.note {} +
    find "$@" -type f -exec chmod 0644 {} +
}

# Copyright and changelog in the package's documentation folder, named by the folder.
add_package_docs() {
    local package=$1 name
    name=$(basename "$package")
    local doc="$package/usr/share/doc/$name"
    mkdir -p "$doc"
    cp "$build/packaging/copyright" "$doc/copyright"
    sed -e "s/@VERSION@/$version/" -e "s/@MAIL@/$mail/" "$here/changelog.in" |
        gzip -9 -n >"$doc/changelog.Debian.gz"
    # Packaged by its developers, not uploaded to Debian: no ITP bug for the first entry.
    local overrides="$package/usr/share/lintian/overrides"
    mkdir -p "$overrides"
    echo "$name: initial-upload-closes-no-bugs [usr/share/doc/$name/changelog.Debian.gz:1]" \
        >"$overrides/$name"
}

# DEBIAN/control from TEMPLATE (in `here`) with DEPENDS, and DEBIAN/md5sums.
write_control() {
    local template=$1 package=$2 depends=$3
    sed -e "s/@VERSION@/$version/" -e "s/@ARCH@/$arch/" -e "s/@MAIL@/$mail/" \
        -e "s/@HOST@/$host/" -e "s/@DEPENDS@/$depends/" \
        -e "s/@SIZE@/$(du -sk --exclude=DEBIAN "$package" | cut -f1)/" "$here/$template" \
        >"$package/DEBIAN/control"
    (cd "$package" && find . -path ./DEBIAN -prune -o -type f -printf '%P\0' |
        xargs -0 md5sum >DEBIAN/md5sums)
    chmod 0644 "$package/DEBIAN/control" "$package/DEBIAN/md5sums"
}

# Builds the package folder into OUT and prints the package's path.
build_deb() {
    local package=$1 out=$2
    mkdir -p "$out"
    local deb="$out/$(basename "$package")_${version}_$arch.deb"
    dpkg-deb --root-owner-group -Zxz --build "$package" "$deb" >/dev/null
    echo "$deb"
}
