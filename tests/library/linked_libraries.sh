#!/usr/bin/env bash
# The widget library and the QML plugin need what they draw with (Qt, the C++ runtime) and
# nothing of the program's live input or desktop: no MQTT, TLS or GIO library among what
# they need, directly or through another library (Qt itself brings GLib's main library,
# which they must not name themselves).
# Arguments: one or more shared objects.
set -euo pipefail
status=0
for object in "$@"; do
    [ -f "$object" ] || { echo "FAIL: no $object" >&2; exit 1; }
    direct=$(readelf -d "$object" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
    [ -n "$direct" ] || { echo "FAIL: $object names no libraries at all" >&2; exit 1; }
    all=$(ldd "$object" | awk '{print $1}')
    for library in $direct $all; do
        case $library in
            libmosquitto* | libssl* | libcrypto* | libgio* | libgobject*)
                echo "FAIL: $object needs $library" >&2
                status=1 ;;
        esac
    done
    for library in $direct; do
        case $library in
            libglib*) echo "FAIL: $object names $library itself" >&2; status=1 ;;
        esac
    done
    echo "$object needs: $(tr '\n' ' ' <<<"$direct")"
done
exit "$status"
