#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test (engine,
# data, ui, installer, manual, the Debian package). Installs first what the
# tests need beyond building (tools/setup.sh test).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/setup.sh" test
build="$root/build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLA_WARNINGS_AS_ERRORS=ON \
  -DVORLA_BUILD_TESTS=ON -DVORLA_BUILD_BENCH=ON
cmake --build "$build" -j "$(nproc)"
cd "$build"
ctest --output-on-failure -j "$(nproc)"
# Static checks: the short set of .clang-tidy over the engine, data and app
# sources (through the build's compile_commands.json); any finding fails.
run-clang-tidy -p "$build" -quiet -j "$(nproc)" -extra-arg=-Wno-unknown-warning-option "$root/(engine|data|app)/.*\.cpp$"

# Sanitizers: the engine and data tests once more, built with clang and
# -fsanitize=address,undefined,float-cast-overflow; any memory error or
# undefined behaviour (an integer overflow, a float-to-integer conversion out
# of range) ends the run with a failure. Only these two programs are built.
sanitize="$root/build-sanitize"
CXX=clang++ cmake -S "$root" -B "$sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVORLA_BUILD_GUI=OFF \
  -DVORLA_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g -fno-omit-frame-pointer" \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all"
cmake --build "$sanitize" -j "$(nproc)" --target engine_tests data_tests
"$sanitize/tests/engine/engine_tests" --gtest_brief=1
"$sanitize/tests/data/data_tests" --gtest_brief=1
# The windows under a real window manager (openbox on Xvfb, driven by
# xdotool): placement, ownership, keyboard and the place dialog's first state.
if command -v Xvfb >/dev/null && command -v openbox >/dev/null && command -v xdotool >/dev/null; then
  bash "$root/tests/ui/walk/window_walk.sh" "$build/ui/vorla"
fi
