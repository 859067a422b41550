#!/usr/bin/env bash
# Installs the Debian packages that Liftview needs, in one of two sets:
#   bash scripts/setup.sh [run]   building the program and running it on a desktop or
#                                 headless (what scripts/run.sh needs)
#   bash scripts/setup.sh test    all of that, and everything the tests, benchmarks, fuzzing
#                                 and packaging need (what scripts/test.sh needs)
# The run set configures the program alone; the test set adds the gauge library, the QML
# module, and what the test suites and benchmarks find at configure time (GoogleTest,
# Google Benchmark) and what they run.
# Idempotent: only packages that are missing are installed.
set -euo pipefail

set_name=${1:-run}

run_packages=(
  # compilers and build tools
  build-essential g++ cmake ninja-build pkg-config
  # Qt: widgets, serial bus (Modbus, CAN) and its serial port; the gauge library, the QML
  # module and the tests need more of Qt, which the test set brings
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev libxkbcommon-dev
  qt6-serialbus-dev qt6-serialport-dev
  # GIO (links through the desktop), libmosquitto (MQTT), libcrypto (TLS), protobuf-c (the
  # Sparkplug B payload, compiled from its message definition at build time)
  libglib2.0-dev libmosquitto-dev libssl-dev libprotobuf-c-dev protobuf-c-compiler
  # the station's site file (TOML)
  libtomlplusplus-dev
  # the alarm sounds (Qt Multimedia, through the desktop's sound server)
  qt6-multimedia-dev
  # the dialog's faces, and xdg-open for its links
  fonts-wine fonts-wqy-microhei fontconfig xdg-utils
  # a run without a display: a virtual X server, the window found and photographed
  xvfb xauth xdotool imagemagick
)

test_packages=(
  # Qt for the gauge library, the QML module and the tests: Qt Test, Qt Quick and QML,
  # translations (lrelease) and the Designer plugin's headers (qt6-tools-dev brings
  # Designer itself along)
  libqt6test6 qt6-declarative-dev qt6-declarative-dev-tools
  qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
  # fuzzing (libFuzzer) and the clang build
  clang clang-14 libclang-rt-14-dev lld
  # the test suites and the benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # end-to-end runs on X11 and Wayland
  x11-utils openbox iproute2 procps weston qt6-wayland
  # the alarm sounds recorded from a sound server's null sink
  pulseaudio pulseaudio-utils
  # accessibility probes
  at-spi2-core python3-pyatspi dbus
  # network feeds: a real broker with TLS, a Modbus server
  mosquitto mosquitto-clients openssl python3-pymodbus python3-serial python3-serial-asyncio
  # the crane's buses: a serial line between two pseudo-terminals, a Sparkplug B edge node
  socat python3-protobuf protobuf-compiler
  # the QML item run by Qt's qml tool and by the tests
  qml-qt6 qml6-module-qtquick qml6-module-qtquick-window qml6-module-qtquick-controls
  qml6-module-qtquick-templates qml6-module-qtquick-layouts qml6-module-qtqml-workerscript
  # the Designer application, the library's reference (HTML, and its Qt help file through
  # qhelpgenerator, read back by Python's sqlite3 and registered with Qt Assistant)
  designer-qt6 doxygen qt6-documentation-tools python3 assistant-qt6
  # the Debian packages and their checks
  dpkg-dev file lintian desktop-file-utils appstream man-db
)

case "$set_name" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: bash scripts/setup.sh [run|test]" >&2
    exit 2
    ;;
esac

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

echo "setup: installing (${set_name} set) ${missing[*]}"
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
