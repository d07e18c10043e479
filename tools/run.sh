#!/usr/bin/env bash
# Builds the program, the command-line tool vorla-ephem and the manual, and
# starts the program in a working folder that holds the data files. The
# folder (run/ beside the sources, or $VORLA_WORKDIR) is filled with the
# delivered files on the first run and never overwritten afterwards, so
# formations and places of your own survive the next run.
# Without a graphical session it builds and fills the folder all the same,
# then says so and ends with status 1.
# The build folder is build/ beside the sources (or $VORLA_BUILD_DIR); a new
# one leaves out tests and benchmarks, which need more packages; one that
# tools/test.sh configured keeps its options.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/setup.sh"
build="${VORLA_BUILD_DIR:-$root/build}"
if [ -e "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build"
else
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVORLA_BUILD_TESTS=OFF -DVORLA_BUILD_BENCH=OFF
fi
cmake --build "$build" -j "$(nproc)" --target vorla vorla-ephem manual

work="${VORLA_WORKDIR:-$root/run}"
mkdir -p "$work"
for file in vorla.ini objects.dat places.dat; do
  [ -e "$work/$file" ] || cp "$root/assets/$file" "$work/$file"
done
[ -e "$work/manual.pdf" ] || cp "$build/docs/manual.pdf" "$work/manual.pdf"
# The IAU names are read only: always the delivered ones.
cp "$root/assets/iaunames.dat" "$work/iaunames.dat"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Vorla-Nusk braucht eine grafische Sitzung (X11 oder Wayland), aber weder DISPLAY noch" >&2
  echo "WAYLAND_DISPLAY ist gesetzt. Starten Sie den Befehl in einem Terminal Ihrer Arbeitsumgebung." >&2
  echo "Gebaut ist alles: $build/ui/vorla, $build/tools/ephem/vorla-ephem; Daten in $work." >&2
  exit 1
fi
cd "$work"
exec "$build/ui/vorla"
