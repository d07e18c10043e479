#!/usr/bin/env bash
# The picture of the manual's section "Teleskop steuern": vorla under a
# real window manager (openbox on Xvfb) with indiserver and its telescope
# simulator on a free local port, driven with xdotool as a user would:
# choose Copernicus, "Teleskop" > "Verbinden..." > "Verbinden", "Zur
# Formation schwenken", "Durchgang vorbereiten" with 60 s; the picture shows
# the main window and the countdown. The Moon must be up over the place at
# the computer's time (the telescope points at the sky of now): the place of
# assets/vorla.ini, or the one given.
#
# Usage: telescope_screenshot.sh path/to/vorla picture.png [NAME LAT LON]
#        (LAT, LON with a decimal comma, east positive)
set -euo pipefail

vorla=$(realpath "$1")
picture=$(realpath -m "$2")
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cp "$root/assets/vorla.ini" "$root/assets/places.dat" "$root/assets/objects.dat" "$root/assets/iaunames.dat" "$work/"
if [ $# -ge 5 ]; then
  printf 'Art\r\n%s\r\n%s\r\n%s\r\n' "$3" "$4" "$5" >"$work/vorla.ini"
fi
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
mkdir -p "$work/config/Vorla-Nusk"
printf '[Teleskop]\nRechner=127.0.0.1\nPort=%s\n' "$port" >"$work/config/Vorla-Nusk/vorla.conf"

HOME=$work indiserver -p "$port" indi_simulator_telescope >"$work/indiserver.log" 2>&1 &
pids+=($!)

source "$root/tools/screenshots/desktop_session.sh"
start_desktop 1280x800 "$work"

(cd "$work" && exec env QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$work/config" "$vorla") &
pids+=($!)
find_window() { timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1; }
# Keys to a window brought to the front first.
keys_to() {
  local window=$1
  shift
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
  sleep 0.3
  xdotool key "$@"
}

main=$(find_window '<<< Vorla-Nusk >>>')
xdotool windowmove --sync "$main" 40 40
xdotool windowactivate --sync "$main" 2>/dev/null || true
sleep 0.5
# The formation: typed into the list's field.
xdotool mousemove --window "$main" 490 122 click 1
xdotool key ctrl+a
xdotool type --delay 30 Copernicus
xdotool key Return
sleep 0.5
# Connect: the dialog asks the server at once; Enter presses "Verbinden".
xdotool key alt+t v
dialog=$(find_window 'Teleskop verbinden')
sleep 2
keys_to "$dialog" Return
sleep 2
keys_to "$main" alt+t f
sleep 25
keys_to "$main" alt+t d
input=$(find_window 'Durchgang vorbereiten')
keys_to "$input" Return
countdown=$(find_window 'Durchgang')
xdotool windowmove --sync "$countdown" 700 40
sleep 3
import -window root -crop 1050x520+30+20 "$picture"
echo "$picture"
