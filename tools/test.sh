#!/usr/bin/env bash
# Builds everything and runs every test (engine, data, ui, installer).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/setup.sh"
build="$root/build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLA_WARNINGS_AS_ERRORS=ON
cmake --build "$build" -j "$(nproc)"
cd "$build"
ctest --output-on-failure -j "$(nproc)"
# Static checks: the short set of .clang-tidy over the engine, data and app
# sources (through the build's compile_commands.json); any finding fails.
run-clang-tidy -p "$build" -quiet -j "$(nproc)" "$root/(engine|data|app)/.*\.cpp$"
# The windows under a real window manager (openbox on Xvfb, driven by
# xdotool): placement, ownership, keyboard and the place dialog's first state.
if command -v Xvfb >/dev/null && command -v openbox >/dev/null && command -v xdotool >/dev/null; then
  bash "$root/tests/ui/walk/window_walk.sh" "$build/ui/vorla"
fi
