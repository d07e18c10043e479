#!/usr/bin/env bash
# Installs the Debian 12 packages the project needs, but only those that are
# missing (a second run costs nothing).
#
#   bash tools/setup.sh           what building and running need (tools/run.sh)
#   bash tools/setup.sh package   that and what making and checking the
#                                 Debian package needs (tools/package.sh)
#   bash tools/setup.sh test      all of it and what the tests and benchmarks
#                                 need (tools/test.sh, .ci/run)
set -euo pipefail

# Building vorla, vorla-ephem and the manual, and running the program (the
# help command asks xdg-mime for the PDF viewer).
build_packages=(
  cmake ninja-build g++
  qt6-base-dev qt6-translations-l10n libgl-dev
  libxcb1-dev # the window manager's frame size before a window is shown
  libcfitsio-dev libexif-dev # FITS pictures and the EXIF time of the photo measurement
  qt6-image-formats-plugins  # TIFF pictures in the window "Fotomessung"
  libindi-dev # the telescope: the INDI client library
  fonts-dejavu-core fonts-liberation2 xdg-utils
)

# Making and checking the Debian package.
package_packages=(
  dpkg-dev fakeroot file lintian appstream desktop-file-utils man-db
)

# Testing, one group a line.
test_packages=(
  libgtest-dev libbenchmark-dev          # test and benchmark frameworks
  libnova-dev liberfa-dev                # independent astronomy for cross-checks (ERFA: precession, eraMoon98)
  xvfb xauth openbox xdotool x11-utils imagemagick  # windows under a real X server, screenshots
  desktop-file-utils libglib2.0-bin      # desktop entries: validate, launch (gio)
  poppler-utils                          # the manual PDF: pdfinfo, pdftotext
  indi-bin                               # the telescope tests: indiserver and its simulators
  clang clang-tidy libclang-rt-14-dev    # static analysis (.clang-tidy, run by tools/test.sh), fuzzing, sanitizers
)

packages=("${build_packages[@]}")
case "${1:-}" in
  "") ;;
  package) packages+=("${package_packages[@]}") ;;
  test) packages+=("${package_packages[@]}" "${test_packages[@]}") ;;
  *) echo "Aufruf: bash tools/setup.sh [package|test]" >&2; exit 2 ;;
esac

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
