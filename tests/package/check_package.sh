#!/usr/bin/env bash
# Checks the Debian package as a user gets it:
#
#   check_package.sh BUILD_FOLDER   makes the package there with cpack first
#   check_package.sh PACKAGE.deb    checks a package made before
#
# Control data and contents (dpkg-deb -I/-c), stripped programs, the desktop
# entry and the AppStream metainfo (validators), the man pages (man's
# warnings), lintian without errors (warnings are listed), and the package
# unpacked into a temporary root (dpkg -x): vorla-ephem runs there, and the
# launcher, started with a fresh HOME, copies the delivered files into
# $XDG_DATA_HOME/vorla-nusk, starts the program, and on the next start keeps
# the user's files.
set -euo pipefail

fail() { echo "FEHLER: $*" >&2; exit 1; }
for tool in dpkg-deb dpkg lintian desktop-file-validate appstreamcli man file timeout; do
  command -v "$tool" >/dev/null || fail "$tool fehlt (bash tools/setup.sh test installiert es)"
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

if [ -d "$1" ]; then
  (cd "$1" && cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log"; fail "cpack"; }
  deb=$(ls "$scratch"/out/vorla-nusk_*.deb)
else
  deb=$1
fi
echo "Paket: $deb ($(du -k "$deb" | cut -f1) KiB)"

# Control data.
info=$(dpkg-deb -I "$deb")
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = vorla-nusk ] || fail "Package: $(field Package)"
[ "$(field Section)" = science ] || fail "Section: $(field Section)"
depends=$(field Depends)
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins libindiclient1; do
  [[ "$depends" == *"$lib"* ]] || fail "Depends without $lib: $depends"
done
[[ "$(field Recommends)" == *qt6-translations-l10n* ]] || fail "Recommends: $(field Recommends)"
grep -q "^ Description: assistant for amateur observers of the Moon" <<<"$info" || fail "Description:\n$info"

# Contents: every delivered file, nothing outside /usr.
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
app=de.vorlanusk.Vorla
expected=(
  ./usr/bin/vorla ./usr/bin/vorla-ephem ./usr/bin/vorla-nusk
  ./usr/share/vorla-nusk/vorla.ini ./usr/share/vorla-nusk/places.dat ./usr/share/vorla-nusk/objects.dat ./usr/share/vorla-nusk/iaunames.dat
  ./usr/share/vorla-nusk/manual.pdf ./usr/share/vorla-nusk/sample_moon.fits
  "./usr/share/applications/$app.desktop" "./usr/share/metainfo/$app.metainfo.xml"
  "./usr/share/icons/hicolor/scalable/apps/$app.svg"
  ./usr/share/man/man1/vorla.1.gz ./usr/share/man/man1/vorla-ephem.1.gz ./usr/share/man/man1/vorla-nusk.1.gz
  ./usr/share/doc/vorla-nusk/copyright ./usr/share/doc/vorla-nusk/changelog.gz
)
for size in 16 32 48 64 128 256; do
  expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/$app.png")
done
for path in "${expected[@]}"; do
  grep -qx -- "$path" <<<"$contents" || fail "$path fehlt im Paket"
done
outside=$(grep -v -e '^\./$' -e '^\./usr/' <<<"$contents" || true)
[ -z "$outside" ] || fail "Dateien außerhalb von /usr: $outside"

# Unpacked: stripped programs, valid entry and metainfo, man pages.
root="$scratch/root"
dpkg -x "$deb" "$root"
for program in vorla vorla-ephem; do
  description=$(file -b "$root/usr/bin/$program")
  [[ "$description" == *ELF* && "$description" != *"not stripped"* ]] || fail "$program: $description"
done
echo "vorla: $(du -k "$root/usr/bin/vorla" | cut -f1) KiB, vorla-ephem: $(du -k "$root/usr/bin/vorla-ephem" | cut -f1) KiB"
desktop-file-validate "$root/usr/share/applications/$app.desktop" || fail "desktop-file-validate"
grep -qx "Icon=$app" "$root/usr/share/applications/$app.desktop" || fail "Icon ist nicht der Themenname $app"
exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$root/usr/share/applications/$app.desktop")
[ -x "$root/usr/bin/$exec_program" ] || fail "Exec=$exec_program liegt nicht in /usr/bin"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app.metainfo.xml" >"$scratch/as.log" 2>&1 \
  || { cat "$scratch/as.log"; fail "appstreamcli validate"; }
for page in vorla vorla-ephem vorla-nusk; do
  warnings=$(cd "$root/usr/share/man" && LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "man1/$page.1.gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man $page: $warnings"
done

# vorla-ephem from the unpacked root, on the delivered catalogue.
ephem="$root/usr/bin/vorla-ephem"
[ "$("$ephem" --version)" = "vorla-ephem (Vorla-Nusk) $(field Version)" ] || fail "vorla-ephem --version"
"$ephem" --list --data "$root/usr/share/vorla-nusk" | grep -qx Albategnius || fail "vorla-ephem --list"

# The launcher with a fresh HOME: first start copies, later starts keep.
home="$scratch/home"
mkdir -p "$home"
start() {
  local status=0
  env -i PATH=/usr/bin:/bin HOME="$home" QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$scratch" "$@" \
    timeout 5 "$root/usr/bin/vorla-nusk" >"$scratch/start.log" 2>&1 || status=$?
  # Still running after 5 s (ended by timeout, status 124): it started.
  [ "$status" -eq 124 ] || { cat "$scratch/start.log"; fail "vorla-nusk endete mit Status $status"; }
}
start
data="$home/.local/share/vorla-nusk"
for file in vorla.ini places.dat objects.dat; do
  cmp -s "$data/$file" "$root/usr/share/vorla-nusk/$file" || fail "$file nicht nach $data kopiert"
done
[ "$(readlink -f "$data/manual.pdf")" = "$(readlink -f "$root/usr/share/vorla-nusk/manual.pdf")" ] \
  || fail "manual.pdf in $data zeigt nicht auf das Handbuch des Pakets"
[ "$(readlink -f "$data/iaunames.dat")" = "$(readlink -f "$root/usr/share/vorla-nusk/iaunames.dat")" ] \
  || fail "iaunames.dat in $data zeigt nicht auf die IAU-Namen des Pakets"
leftovers=$(find "$data" -mindepth 1 -name '.*')
[ -z "$leftovers" ] || fail "Reste in $data: $leftovers"
printf 'eigene Zeile\r\n' >>"$data/objects.dat"
own=$(md5sum <"$data/objects.dat")
rm "$data/places.dat"
start
[ "$(md5sum <"$data/objects.dat")" = "$own" ] || fail "objects.dat des Benutzers wurde überschrieben"
cmp -s "$data/places.dat" "$root/usr/share/vorla-nusk/places.dat" || fail "fehlende places.dat nicht ergänzt"
start XDG_DATA_HOME="$scratch/xdg"
[ -s "$scratch/xdg/vorla-nusk/objects.dat" ] || fail "XDG_DATA_HOME nicht beachtet"

# lintian: no errors; warnings listed.
lintian --tag-display-limit 0 "$deb" >"$scratch/lintian.log" 2>&1 || true
grep -E '^[EWI]: ' "$scratch/lintian.log" || true
if grep -q '^E: ' "$scratch/lintian.log"; then
  fail "lintian meldet Fehler"
fi
echo "Paket in Ordnung: $deb"
