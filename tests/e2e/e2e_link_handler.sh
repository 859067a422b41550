#!/usr/bin/env bash
# With no working desktop opener, a click on the web link launches the default text/html
# handler of a private XDG tree with the link's URL as its one argument.
source "$(dirname "$0")/e2e_lib.sh"

xdg="$work/xdg"
mkdir -p "$xdg/config" "$xdg/data/applications" "$xdg/empty" "$xdg/bin"
cat >"$xdg/record.sh" <<REC
#!/bin/sh
printf '%s\n' "\$#" > "$xdg/args.tmp"
for a in "\$@"; do printf '%s\n' "\$a" >> "$xdg/args.tmp"; done
mv "$xdg/args.tmp" "$xdg/args"
REC
chmod +x "$xdg/record.sh"
cat >"$xdg/data/applications/liftview-test-browser.desktop" <<DESK
[Desktop Entry]
Type=Application
Name=Test browser
Exec=$xdg/record.sh %u
MimeType=text/html;
DESK
printf '[Default Applications]\ntext/html=liftview-test-browser.desktop\n' >"$xdg/config/mimeapps.list"
# An opener that always fails stands in front of any real one.
printf '#!/bin/sh\nexit 3\n' >"$xdg/bin/xdg-open"
chmod +x "$xdg/bin/xdg-open"

export XDG_CONFIG_HOME="$xdg/config" XDG_CONFIG_DIRS="$xdg/empty"
export XDG_DATA_HOME="$xdg/data" XDG_DATA_DIRS="$xdg/empty"
export PATH="$xdg/bin:$PATH"
start_program
read_geometry
derive_base_units
read -r rw rh rx ry <<<"$(dialog_rect 8 198 71 8)"

xdotool mousemove --window "$wid" $((rx + 6)) $((ry + rh / 2))
sleep 0.3
xdotool click 1
for _ in $(seq 50); do
    [ -f "$xdg/args" ] && break
    sleep 0.1
done
[ -f "$xdg/args" ] || fail "the text/html handler was not launched"
mapfile -t recorded <"$xdg/args"
echo "handler received ${recorded[0]} argument(s): ${recorded[*]:1}"
[ "${recorded[0]}" = 1 ] || fail "the handler received ${recorded[0]} arguments"
[ "${recorded[1]}" = "http://$web_host" ] || fail "the handler received '${recorded[1]}'"
echo "PASS"
