#!/bin/sh
# Kills changes of the data files at random instants and checks that every
# file is afterwards the complete old or the complete new version (see
# kill_loop.cpp). Not part of the test command: it takes a few minutes.
#
#   tests/data/kill_loop.sh [kills per mode] [source root] [work folder]
#
# kills per mode: default 500; source root: whose data/ code is tested
# (default this repository; another checkout shows how an older version
# fares); work folder: default build-kill-loop in this repository. The files
# lie on the disk of the work folder, so the flushes are real.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
kills=${1:-500}
root=$(cd "${2:-$repo}" && pwd)
work=${3:-$repo/build-kill-loop}
mkdir -p "$work"

g++ -std=c++20 -O2 -I"$root" "$here/kill_loop.cpp" \
  "$root/data/Cp1252.cpp" "$root/data/Formations.cpp" "$root/data/Places.cpp" \
  "$root/data/Settings.cpp" "$root/data/TextFile.cpp" "$root/data/LineStream.cpp" \
  "$root/engine/NumberText.cpp" "$root/engine/RuntimeError.cpp" "$root/engine/ObservationContext.cpp" \
  -o "$work/kill_loop"

rm -rf "$work/files"
"$work/kill_loop" "$work/files" "$kills"
