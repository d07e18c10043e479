#!/usr/bin/env bash
# The windows as a user meets them: starts vorla under a real window manager
# (openbox on Xvfb) and walks through it with xdotool, the way a new user
# would with mouse and keyboard. It checks:
#   - every window's first placement: the main window centred on the screen,
#     every dialog, report and the About box centred over the main window
#     (outer frames, within 1 pixel), and the main window never moving;
#   - every window is owned by the main window (WM_TRANSIENT_FOR), and a
#     click on the disabled main window leaves the open dialog above it
#     (_NET_CLIENT_LIST_STACKING);
#   - the place dialog opens with nothing chosen: the two catalogue buttons
#     are disabled (Tab from the list reaches "neuer Ort", then "Ok"), and
#     "Ok" without a choice leaves vorla.ini byte for byte as it was;
#   - Enter presses the focused button (place dialog, time dialog, reports,
#     About box);
#   - the close box of the disabled main window does not end the program
#     while a dialog is open; with no dialog open it does.
# With a folder as second argument it leaves a picture of every window there.
#
# Usage: window_walk.sh path/to/vorla [picture-folder]
# Environment: QT_SCALE_FACTOR is passed on (1.5 gives the 150 % pictures).
set -euo pipefail

vorla=$(realpath "$1")
pictures=${2:-}
root=$(cd "$(dirname "$0")/../../.." && pwd)
work=$(mktemp -d)
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok:   $*"; }

cp "$root/assets/vorla.ini" "$root/assets/places.dat" "$root/assets/objects.dat" "$work/"
cp "$work/vorla.ini" "$work/vorla.ini.before"

# A display of our own, then the window manager.
source "$root/tools/screenshots/desktop_session.sh"
start_desktop 1280x1024 "$work"

(cd "$work" && exec env QT_QPA_PLATFORM=xcb TZ=UTC "$vorla") &
app=$!
pids+=("$app")

# The visible window with exactly this title.
find_window() {
  timeout 10 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1
}
# Waits until no visible window has this title.
wait_gone() {
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.05
  done
  return 1
}
# The outer frame of a window: left top width height.
frame() {
  local ax ay w h l r t b
  read -r ax ay w h < <(xwininfo -id "$1" | awk '
    /Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
    /  Width:/ {w = $2} /  Height:/ {h = $2} END {print x, y, w, h}')
  read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  echo $((ax - l)) $((ay - t)) $((w + l + r)) $((h + t + b))
}
# A click at client pixels of the unscaled window (QT_SCALE_FACTOR applied).
click_at() { # window x y
  local scale=${QT_SCALE_FACTOR:-1}
  xdotool mousemove --window "$1" "$(awk -v v="$2" -v s="$scale" 'BEGIN {printf "%d", v * s}')" \
    "$(awk -v v="$3" -v s="$scale" 'BEGIN {printf "%d", v * s}')" click 1
}
# Settles: lets the window manager and the program answer.
settle() { sleep "${1:-0.4}"; }
within_one() { local d=$(($1 - $2)); ((d >= -1 && d <= 1)); }

main=$(find_window '<<< Vorla-Nusk >>>')
settle 1
read -r ml mt mw mh < <(frame "$main")
read -r sw sh < <(xdotool getdisplaygeometry)
el=$(((sw - mw) / 2)); et=$(((sh - mh) / 2))
if within_one "$ml" "$el" && within_one "$mt" "$et"; then
  pass "main window centred on the screen: frame at $ml,$mt (rule $el,$et, offset $((ml - el)),$((mt - et)))"
else
  fail "main window at $ml,$mt, the rule says $el,$et"
fi
icon=$(xprop -id "$main" _NET_WM_ICON_NAME | sed 's/.*= //')
[ "$icon" = '"Vorla-Nusk"' ] && pass "task-bar text $icon" || fail "task-bar text $icon"

picture() {
  [ -n "$pictures" ] || return 0
  mkdir -p "$pictures"
  settle 0.3
  import -window root -crop "$3x$4+$1+$2" "$pictures/$5.png"
}
picture_of() { # window name
  local l t w h
  read -r l t w h < <(frame "$1")
  picture "$l" "$t" "$w" "$h" "$2"
}

# Opens a window from the menu (keys after Alt), checks owner and placement.
open_window() { # keys... -- title
  local keys=() title
  while [ "$1" != "--" ]; do keys+=("$1"); shift; done
  title=$2
  xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
  for k in "${keys[@]}"; do xdotool key "$k"; settle 0.2; done
  local id
  id=$(find_window "$title") || { fail "\"$title\" did not open"; return 1; }
  settle 0.6
  local owner
  owner=$(xprop -id "$id" WM_TRANSIENT_FOR | sed 's/.*# //')
  if [ "$((owner))" = "$main" ]; then pass "\"$title\" is owned by the main window"
  else fail "\"$title\" is owned by $owner, not the main window"; fi
  local l t w h
  read -r l t w h < <(frame "$id")
  local xl=$((ml + (mw - w) / 2)) xt=$((mt + (mh - h) / 2))
  if within_one "$l" "$xl" && within_one "$t" "$xt"; then
    pass "\"$title\" centred over the main window: $l,$t (rule $xl,$xt, offset $((l - xl)),$((t - xt)))"
  else
    fail "\"$title\" at $l,$t, the rule says $xl,$xt"
  fi
  window=$id
}

above_main() { # window id: is it above the main window in the stacking order?
  local list m w
  list=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
  m=$(printf '0x%x' "$main"); w=$(printf '0x%x' "$1")
  local i=0 pm=-1 pw=-1
  for x in $list; do
    [ "$x" = "$m" ] && pm=$i
    [ "$x" = "$w" ] && pw=$i
    i=$((i + 1))
  done
  ((pw > pm && pm >= 0))
}

picture_of "$main" main

# ---- place dialog: the state at opening, and "Ok" without a choice.
open_window alt+d e -- Beobachtungsort
place=$window
picture_of "$place" place
# The list has the focus; with both catalogue buttons disabled two Tabs lead
# over "neuer Ort" to "Ok", and Enter presses it.
xdotool key Tab Tab Return
if wait_gone Beobachtungsort; then pass "place dialog: Tab, Tab, Enter pressed \"Ok\""
else fail "place dialog still open after Tab, Tab, Enter (a catalogue button took the focus?)"
  xdotool key Escape; fi
settle
if cmp -s "$work/vorla.ini" "$work/vorla.ini.before"; then pass "\"Ok\" without a choice left vorla.ini byte-identical"
else fail "\"Ok\" without a choice changed vorla.ini"; diff <(od -c "$work/vorla.ini.before") <(od -c "$work/vorla.ini") | head; fi

# ---- a click on the disabled main window leaves the dialog above it; its
# close box does not end the program.
open_window alt+d e -- Beobachtungsort
place=$window
xdotool mousemove --window "$main" 200 250 click 1
settle
xdotool mousemove --window "$main" 20 10 click 1
settle
if above_main "$place"; then pass "after clicks on the main window the place dialog stays above it"
else fail "the place dialog went below the main window"; fi
xdotool windowactivate "$main" >/dev/null 2>&1 || true
settle 0.2
xdotool key alt+F4
settle 0.8
if kill -0 "$app" 2>/dev/null && xdotool search --onlyvisible --name '^Beobachtungsort$' >/dev/null; then
  pass "the main window's close box is refused while the place dialog is open"
else
  fail "closing the main window ended the program while a dialog was open"; exit 1
fi
# Back to the dialog; from the list one Tab back to "Abbrechen", and Enter.
xdotool windowactivate --sync "$place" >/dev/null 2>&1 || true
click_at "$place" 90 60
xdotool key shift+Tab Return
wait_gone Beobachtungsort && pass "place dialog: Enter on \"Abbrechen\" closed it" || fail "\"Abbrechen\" by Enter"

# ---- time dialog: Enter on "Abbrechen" and on "Ok".
open_window alt+d a -- Beobachtungszeit
picture_of "$window" time
click_at "$window" 123 16 # into "Tag:", the first field
xdotool key Tab Tab Tab Tab Tab Tab Return
wait_gone Beobachtungszeit && pass "time dialog: Enter on the focused \"Abbrechen\" closed it" || fail "time dialog: Enter on \"Abbrechen\""
open_window alt+d a -- Beobachtungszeit
click_at "$window" 123 16
xdotool key Tab Tab Tab Tab Tab Return
if wait_gone Beobachtungszeit; then pass "time dialog: Enter on the focused \"Ok\" accepted"
else fail "time dialog: Enter on \"Ok\""; click_at "$window" 131 135; fi

# ---- the reports and the About box: placed, owned, Enter on "Ok".
for entry in "alt+m o:Mondposition:position" "alt+m p:Physische Ephemeriden:physical" \
             "alt+m s:Sichtverhältnisse:visibility" "alt+i o:About...:about"; do
  IFS=: read -r keys title name <<<"$entry"
  # shellcheck disable=SC2086
  if open_window $keys -- "$title"; then
    picture_of "$window" "$name"
    xdotool mousemove --window "$main" 200 250 click 1
    settle
    above_main "$window" && pass "\"$title\" stays above the main window after a click on it" \
                         || fail "\"$title\" went below the main window"
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    xdotool key Return
    wait_gone "$title" && pass "\"$title\": Enter pressed \"Ok\"" || fail "\"$title\": Enter on \"Ok\""
  fi
done

# ---- a formation with a long name and long description lines, and the
# drop-down list, for the pictures.
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
read -r _ _ _ ch < <(xwininfo -id "$main" | awk '/  Height:/ {print 0, 0, 0, $2}')
menu=$(awk -v h="$ch" -v s="${QT_SCALE_FACTOR:-1}" 'BEGIN {printf "%d", (h - 475 * s) / s}')
click_at "$main" 440 $((menu + 58))
xdotool key ctrl+a
xdotool type --delay 20 "Promontorium Heraclides"
settle
picture_of "$main" main_selected
xdotool key ctrl+a
xdotool type --delay 20 "Mons Bradley"
settle
picture_of "$main" main_description
click_at "$main" 568 $((menu + 58)) # the arrow of the list
settle
[ -n "$pictures" ] && import -window root "$pictures/main_list.png"
xdotool key Escape
settle

# ---- the definition panel, for the picture.
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
xdotool key alt+d n
settle
picture_of "$main" main_definition
xdotool mousemove --window "$main" 500 440 click 1 # "Abbrechen" of the panel
settle

# ---- the main window has not moved, and its close box ends the program.
read -r l t _ _ < <(frame "$main")
[ "$l,$t" = "$ml,$mt" ] && pass "the main window stayed at $ml,$mt" || fail "the main window moved to $l,$t"
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
# A program that has ended stays a zombie until this shell collects it,
# and kill -0 still finds a zombie: running means a process that is not one.
running() { [ -r "/proc/$1/stat" ] && [ "$(sed 's/^.*) //' "/proc/$1/stat" | cut -c1)" != Z ]; }
closed=$(date +%s%N)
xdotool key alt+F4
for _ in $(seq 50); do running "$app" || break; sleep 0.02; done
if running "$app"; then fail "the close box did not end the program"
else pass "the close box ended the program after $(( ($(date +%s%N) - closed) / 1000000 )) ms"; fi

if ((failures)); then echo "$failures check(s) failed"; exit 1; fi
echo "window walk: all checks passed"
