#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Liftview needs.
# Idempotent: only packages that are missing are installed.
set -euo pipefail

packages=(
  build-essential g++ clang clang-14 libclang-rt-14-dev lld
  cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6test6 libgl-dev libxkbcommon-dev
  libglib2.0-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-wine fonts-wqy-microhei fontconfig
  xvfb xauth xdotool imagemagick x11-utils xdg-utils openbox iproute2
  weston qt6-wayland
  at-spi2-core python3-pyatspi dbus
  desktop-file-utils appstream
  dpkg-dev file procps lintian
  mosquitto mosquitto-clients libmosquitto-dev libssl-dev qt6-serialbus-dev python3-pymodbus python3-serial python3-serial-asyncio openssl
  qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools designer-qt6 doxygen
  qt6-declarative-dev qt6-declarative-dev-tools qml-qt6
  qml6-module-qtquick qml6-module-qtquick-window qml6-module-qtquick-controls
  qml6-module-qtquick-templates qml6-module-qtquick-layouts qml6-module-qtqml-workerscript
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "setup: these packages are missing and I am neither root nor able to use sudo:" >&2
  echo "  ${missing[*]}" >&2
  exit 1
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
log=$(mktemp)
if ! "${as_root[@]}" apt-get update -qq >"$log" 2>&1 ||
   ! "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
       apt-get install -y -qq --no-install-recommends "${missing[@]}" >>"$log" 2>&1; then
  tail -n 30 "$log" >&2
  echo "setup: could not install: ${missing[*]}" >&2
  echo "setup: check the network and the apt sources, then run this script again." >&2
  rm -f "$log"
  exit 1
fi
rm -f "$log"
echo "setup: done"
