#!/usr/bin/env bash
# Runs vorla-ephem over every case of golden/cases.txt and compares its
# standard output, standard error and exit status byte for byte with the
# file golden/expected/NAME.txt:
#
#   golden.sh PROGRAM ASSETS_DIR [--update]
#
# A case line is "NAME WORKDIR ARGUMENTS...", the arguments in shell
# quoting ($'K\xF6ln' for any byte). WORKDIR is the folder the program starts
# in, inside a scratch folder that holds:
#   run/     the delivered objects.dat and iaunames.dat
#   cat/     a small catalogue (below) without iaunames.dat
#   catiau/  the same catalogue with the delivered iaunames.dat
#   empty/   nothing
#   .        the scratch folder itself (--data run, --data cat ...)
#   gone     a folder deleted after the program's start folder was set
# --update writes the expected files instead of comparing.
set -euo pipefail
program=$(realpath "$1")
assets=$(realpath "$2")
[[ -x $program ]] || { echo "no program $program" >&2; exit 2; }
update=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
expected=$here/golden/expected
scratch=$(mktemp -d "${TMPDIR:-/tmp}/vorla-golden-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export LC_ALL=C.UTF-8 TZ=UTC

mkdir "$scratch/run" "$scratch/cat" "$scratch/catiau" "$scratch/empty"
cp "$assets/objects.dat" "$assets/iaunames.dat" "$scratch/run/"
# Records of 12 lines (Left, Right, Top, Bottom, name, selenographic latitude
# and longitude, height, three description lines, kind), Windows-1252, CR LF:
# a crater with a height, a mare, a user formation without coordinates (u
# umlaut), a second Kopernikus, a damaged latitude, a latitude with a NUL, one
# off the Moon, more maria for suggestions and an upper-case twin.
record() { printf '%s\r\n' "$@"; }
{
  record 100 120 200 220 Kopernikus 9,62 -20,08 3760 Krater $'\xd8 96 km' '' 1
  record 150 190 150 180 'Mare Imbrium' 32,8 -15,6 '' Mare '' '' 0
  record 300 310 300 310 $'M\xfcnchhausen' '' '' '' '' '' '' 2
  record 105 110 205 210 Kopernikus 1 1 '' '' '' '' 2
  record 10 20 10 20 Kaputt 9.62 -20,08 '' '' '' '' 1
  printf '30\r\n40\r\n30\r\n40\r\nNul\r\n1\0e300\r\n1\r\n\r\n\r\n\r\n\r\n1\r\n'
  record 10 20 10 20 Weit 1e300 1,5 '' '' '' '' 1
  record 1 2 3 4 'Mare Nubium' '' '' '' '' '' '' 0
  record 1 2 3 4 'Mare Vaporum' '' '' '' '' '' '' 0
  record 1 2 3 4 'Mare Frigoris' '' '' '' '' '' '' 0
  record 1 2 3 4 KOPERNIKUS 5 6 7 '' '' '' 2
} > "$scratch/cat/objects.dat"
cp "$scratch/cat/objects.dat" "$scratch/catiau/"
cp "$assets/iaunames.dat" "$scratch/catiau/"

failed=0
count=0
while IFS= read -r line; do
  [[ -z $line || $line == \#* ]] && continue
  read -r name workdir rest <<<"$line"
  eval "args=($rest)"
  result=$scratch/result
  (
    if [[ $workdir == gone ]]; then
      mkdir "$scratch/gone" && cd "$scratch/gone" && rmdir "$scratch/gone"
    else
      cd "$scratch/$workdir"
    fi
    set +e
    "$program" "${args[@]}" >"$scratch/out" 2>"$scratch/err"
    status=$?
    { printf 'status %d\n--- stdout\n' "$status"; cat "$scratch/out"; printf -- '--- stderr\n'; cat "$scratch/err"; } >"$result"
  )
  count=$((count + 1))
  if [[ $update == --update ]]; then
    cp "$result" "$expected/$name.txt"
  elif ! cmp -s "$result" "$expected/$name.txt"; then
    echo "DIFFERS: $name ($line)"
    diff -a "$expected/$name.txt" "$result" | head -20 || true
    failed=$((failed + 1))
  fi
done <"$here/golden/cases.txt"
echo "$count cases, $failed differ"
[[ $failed == 0 ]]
