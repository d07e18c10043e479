# A desktop of our own for driving the program as a user would: Xvfb on the
# first free display from :80, then openbox as the window manager. Sourced by
# the window walk and the screenshot scripts.
#
#   start_desktop WIDTHxHEIGHT HOME
#
# exports DISPLAY and appends the two processes to the caller's array pids
# (the caller ends them).
start_desktop() {
  local size=$1 home=$2 n display=
  for n in $(seq 80 120); do
    [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
  done
  [ -n "$display" ] || { echo "no free X display from :80 to :120" >&2; return 1; }
  Xvfb "$display" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  export DISPLAY=$display
  for _ in $(seq 100); do xprop -root >/dev/null 2>&1 && break; sleep 0.05; done
  HOME=$home openbox --sm-disable >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
  done
}
