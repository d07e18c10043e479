#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need,
# but only when one of them is missing (a second run costs nothing).
set -euo pipefail
packages=(
  cmake ninja-build g++ clang libgtest-dev libbenchmark-dev libnova-dev
  qt6-base-dev qt6-translations-l10n libgl-dev
  fonts-dejavu-core fonts-liberation2 xvfb xauth imagemagick xdg-utils
  desktop-file-utils poppler-utils libglib2.0-bin
  liberfa-dev # ERFA: precession in the libration test, eraMoon98 in the engine benchmark
  clang-tidy # the static checks of .clang-tidy, run by tools/test.sh
)
# The window walk under a real window manager (tests/ui/walk) and the frame
# size the program asks of the window manager before showing a window (xcb).
packages+=(openbox xdotool x11-utils libxcb1-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get -o DPkg::Lock::Timeout=300 update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=300 \
    install -y --no-install-recommends "${missing[@]}"
fi
