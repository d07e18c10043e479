#!/usr/bin/env bash
# Runs every command of README.md (its indented code blocks) as a new user
# would after the run command:
#
#   check_readme.sh SOURCE_FOLDER BUILD_FOLDER
#
# "build/" in a command is BUILD_FOLDER, "run" the working folder that the
# run command fills (here a temporary one). The run command itself runs
# without a graphical session: it must build, fill the folder and end with
# status 1 and its German message. The test command and the package command
# build everything anew; .ci/run runs them, which is checked instead.
set -euo pipefail
source_dir=$1
build=$2
fail() { echo "FEHLER: $*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The code blocks: lines indented by four blanks, continuation lines joined.
mapfile -t commands < <(awk '
  /^    [^ ]/ || (pending != "" && /^     /) {
    line = $0; sub(/^ +/, "", line)
    if (sub(/ *\\$/, " ", line)) { pending = pending line; next }
    print pending line; pending = ""; next }
  { pending = "" }' "$source_dir/README.md")
((${#commands[@]} >= 10)) || fail "README.md: nur ${#commands[@]} Befehle gefunden"
printf '%s\n' "${commands[@]}" | grep -q -- "--shadow 1,4 --formation Albategnius" \
  || fail "README.md: das Beispiel der Höhenmessung (Albategnius) fehlt"

for command in "${commands[@]}"; do
  echo "== $command"
  case "$command" in
    "bash tools/run.sh")
      status=0
      env -u DISPLAY -u WAYLAND_DISPLAY VORLA_BUILD_DIR="$build" VORLA_WORKDIR="$work" \
        bash "$source_dir/tools/run.sh" >"$work/.out" 2>"$work/.err" || status=$?
      [ "$status" -eq 1 ] || { cat "$work/.out" "$work/.err"; fail "run.sh ohne Bildschirm: Status $status"; }
      grep -q "braucht eine grafische Sitzung" "$work/.err" || fail "run.sh: $(cat "$work/.err")"
      for file in vorla.ini places.dat objects.dat manual.pdf; do
        [ -s "$work/$file" ] || fail "run.sh hat $file nicht nach $work gelegt"
      done
      [ -x "$build/tools/ephem/vorla-ephem" ] || fail "run.sh hat vorla-ephem nicht gebaut"
      rm -f "$work/.out" "$work/.err"
      ;;
    "bash tools/test.sh" | "bash tools/package.sh")
      grep -qx -- ".*$command" "$source_dir/.ci/run" || fail ".ci/run führt '$command' nicht aus"
      ;;
    *)
      command=${command//build\//$build/}
      command=${command//--data run/--data $work}
      status=0
      output=$(cd "$source_dir" && bash -c "$command" 2>&1) || status=$?
      [ "$status" -eq 0 ] || { echo "$output"; fail "Status $status für: $command"; }
      case "$command" in
        *"--shadow 1,4 --formation Albategnius"*)
          grep -Eq "^Errechnete Höhe: [0-9]+,[0-9]m$" <<<"$output" || fail "Albategnius: $output"
          grep -Eq "^Abweichung vom Kartenwert: -?[0-9]+%$" <<<"$output" || fail "Albategnius: $output" ;;
        *--help*)
          grep -q "^Aufruf: vorla-ephem" <<<"$output" || fail "--help: $output" ;;
        *"--target vorla-package"*)
          for program in Vorla_Nusk_Installer vorl.d01; do
            description=$(file -b "$build/package/Vorla-Nusk/$program")
            [[ "$description" == *ELF* && "$description" != *"not stripped"* ]] || fail "$program: $description"
          done ;;
      esac
      ;;
  esac
done
echo "README: ${#commands[@]} Befehle in Ordnung"
