#!/bin/sh
# The launcher vorla-nusk in a scratch tree laid out as the package installs
# it (bin/vorla-nusk, bin/vorla, share/vorla-nusk/...), with a stand-in
# program that writes its working folder and arguments to a log:
#
#   test_launcher.sh [LAUNCHER]   (default: installer/package/vorla-nusk)
#
# Cases: the first start copies and links; a second start changes nothing
# (links are not made again); a read-only data folder with a stale link still
# starts the program without a word; a link planted at the temporary name of
# a copy is not followed; a relative XDG_DATA_HOME and one that looks like an
# option are ignored. Ends with status 1 at the first failed case.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
launcher=${1:-$here/../../installer/package/vorla-nusk}
scratch=$(mktemp -d)
trap 'chmod -R u+w "$scratch" 2>/dev/null; rm -rf "$scratch"' EXIT
chmod 755 "$scratch"

fail() { echo "FEHLER: $*" >&2; exit 1; }

tree=$scratch/tree
mkdir -p "$tree/bin" "$tree/share/vorla-nusk"
cp "$launcher" "$tree/bin/vorla-nusk"
cat >"$tree/bin/vorla" <<'PROGRAM'
#!/bin/sh
{ pwd -P; printf '%s\n' "$#" "$@"; } >"$VORLA_TEST_LOG"
PROGRAM
chmod 755 "$tree/bin/vorla-nusk" "$tree/bin/vorla"
for file in vorla.ini places.dat objects.dat manual.pdf iaunames.dat; do
  printf '%s\r\n' "$file delivered" >"$tree/share/vorla-nusk/$file"
done
delivered=$(readlink -f "$tree/share/vorla-nusk")

# start HOME [VAR=VALUE...]: runs the launcher with a clean environment in
# the scratch folder; its output goes to $scratch/out, its status to $status.
start() {
  home=$1
  shift
  status=0
  (cd "$scratch" && env -i PATH="$PATH" HOME="$home" VORLA_TEST_LOG="$scratch/log" "$@" \
    "$tree/bin/vorla-nusk" erstes "zweites Argument") >"$scratch/out" 2>&1 || status=$?
}

expect_started_in() { # folder
  [ "$status" -eq 0 ] || fail "Status $status: $(cat "$scratch/out")"
  [ ! -s "$scratch/out" ] || fail "unerwartete Ausgabe: $(cat "$scratch/out")"
  [ "$(sed -n 1p "$scratch/log")" = "$(readlink -f "$1")" ] || fail "gestartet in $(sed -n 1p "$scratch/log")"
  [ "$(sed -n 2,4p "$scratch/log")" = "$(printf '2\nerstes\nzweites Argument')" ] || fail "Argumente"
  rm -f "$scratch/log"
}

# --- The first start copies the data files and links the read-only ones.
home=$scratch/home1
mkdir -p "$home"
start "$home"
data=$home/.local/share/vorla-nusk
expect_started_in "$data"
for file in vorla.ini places.dat objects.dat; do
  cmp -s "$data/$file" "$delivered/$file" || fail "$file nicht kopiert"
  [ ! -L "$data/$file" ] || fail "$file ist ein Link"
done
for file in manual.pdf iaunames.dat; do
  [ "$(readlink "$data/$file")" = "$delivered/$file" ] || fail "$file nicht verlinkt"
done
[ -z "$(find "$data" -name '.*' ! -name .)" ] || fail "Reste: $(find "$data" -name '.*')"

# --- A second start changes nothing: the same links, the user's files kept.
printf 'Alph\r\n' >"$data/vorla.ini"
before=$(ls -li --full-time "$data")
sleep 1
start "$home"
expect_started_in "$data"
[ "$(ls -li --full-time "$data")" = "$before" ] || fail "zweiter Start ändert den Datenordner"

# --- A read-only data folder with a link that points elsewhere: the program
# starts all the same, with no message (the folder is read-only to a user
# other than root, so the case runs as nobody).
home=$scratch/home2
data=$home/.local/share/vorla-nusk
mkdir -p "$data"
for file in vorla.ini places.dat objects.dat; do cp "$delivered/$file" "$data/$file"; done
ln -s /nowhere/manual.pdf "$data/manual.pdf"
chown -R nobody "$scratch"
chmod 555 "$data"
if [ "$(id -u)" -eq 0 ]; then
  as_user() { setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; }
else
  as_user() { "$@"; }
fi
status=0
(cd "$scratch" && as_user env -i PATH="$PATH" HOME="$home" VORLA_TEST_LOG="$scratch/log" \
  "$tree/bin/vorla-nusk" erstes "zweites Argument") >"$scratch/out" 2>&1 || status=$?
expect_started_in "$data"
[ "$(readlink "$data/manual.pdf")" = /nowhere/manual.pdf ] || fail "Link im schreibgeschützten Ordner geändert"
chmod 755 "$data"

# --- A link planted at the temporary name a copy used to take
# (.vorla.ini.<process>) is never followed: the launcher keeps the process
# number of the shell that starts it by exec.
home=$scratch/home3
data=$home/.local/share/vorla-nusk
mkdir -p "$data"
printf 'fremd\n' >"$scratch/victim"
status=0
(cd "$scratch" && env -i PATH="$PATH" HOME="$home" VORLA_TEST_LOG="$scratch/log" DATA="$data" \
  VICTIM="$scratch/victim" LAUNCHER="$tree/bin/vorla-nusk" \
  sh -c 'for f in vorla.ini places.dat objects.dat; do ln -s "$VICTIM" "$DATA/.$f.$$"; done
         exec "$LAUNCHER" erstes "zweites Argument"') >"$scratch/out" 2>&1 || status=$?
expect_started_in "$data"
[ "$(cat "$scratch/victim")" = fremd ] || fail "Kopie durch einen Link geschrieben"
for file in vorla.ini places.dat objects.dat; do
  cmp -s "$data/$file" "$delivered/$file" || fail "$file nicht kopiert"
done

# --- XDG_DATA_HOME that is relative, or looks like an option: ignored.
for value in relativ -x --help; do
  home=$scratch/home4
  rm -rf "$home"
  mkdir -p "$home"
  start "$home" XDG_DATA_HOME="$value"
  expect_started_in "$home/.local/share/vorla-nusk"
  [ ! -e "$scratch/$value" ] || fail "Datenordner relativ zum Arbeitsordner: $value"
done
# An absolute one is taken.
start "$scratch/home4" XDG_DATA_HOME="$scratch/xdg"
expect_started_in "$scratch/xdg/vorla-nusk"

# --- Neither an absolute XDG_DATA_HOME nor an absolute HOME: a German message.
start relativ
[ "$status" -eq 1 ] || fail "Status $status ohne HOME"
grep -q "der Datenordner ist unbekannt" "$scratch/out" || fail "Meldung: $(cat "$scratch/out")"

echo "vorla-nusk: alle Fälle bestanden"
