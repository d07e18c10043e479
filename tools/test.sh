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
run-clang-tidy -p "$build" -quiet -j "$(nproc)" "$root/(engine|data|app)/.*\.cpp$"
