#!/usr/bin/env bash
# Builds the program and starts it in a working folder that holds the data
# files. The folder (run/ beside the sources) is filled with the delivered
# files on the first run and never overwritten afterwards, so formations and
# places of your own survive the next run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/setup.sh"
build="$root/build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$(nproc)" --target vorla manual

work="${VORLA_WORKDIR:-$root/run}"
mkdir -p "$work"
for file in vorla.ini objects.dat places.dat; do
  [ -e "$work/$file" ] || cp "$root/assets/$file" "$work/$file"
done
[ -e "$work/manual.pdf" ] || cp "$build/docs/manual.pdf" "$work/manual.pdf" 2>/dev/null || true

cd "$work"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Kein Bildschirm gefunden (DISPLAY ist leer): Vorla-Nusk startet in einem virtuellen X-Server." >&2
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$build/ui/vorla"
fi
exec "$build/ui/vorla"
