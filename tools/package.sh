#!/usr/bin/env bash
# Builds the Release package build-release/vorla-nusk_<version>_<arch>.deb
# (compiler flags and hardening from dpkg-buildflags, as Debian builds its
# packages) and checks it with tests/package/check_package.sh.
# VORLA_WARNINGS_AS_ERRORS=ON makes warnings errors (CI); off by default,
# since another compiler may warn falsely.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/setup.sh" package
build="$root/build-release"
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
export CXXFLAGS="$CPPFLAGS $CXXFLAGS"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DVORLA_WARNINGS_AS_ERRORS="${VORLA_WARNINGS_AS_ERRORS:-OFF}" -DVORLA_BUILD_TESTS=OFF -DVORLA_BUILD_BENCH=OFF
cmake --build "$build" -j "$(nproc)"
(cd "$build" && cpack -G DEB)
bash "$root/tests/package/check_package.sh" "$(ls "$build"/vorla-nusk_*.deb)"
