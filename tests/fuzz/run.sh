#!/bin/sh
# Builds the libFuzzer target for the data-file readers with clang++ and runs
# it on a seed corpus of valid files.
#
#   tests/fuzz/run.sh [seconds] [work folder]
#
# seconds: how long to fuzz (default 600); work folder: where the program,
# the corpus and any crash files go (default build-fuzz in the repository).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
seconds=${1:-600}
work=${2:-$root/build-fuzz}
mkdir -p "$work/corpus" "$work/seeds" "$work/artifacts"

clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
  -I"$root/data" -I"$root/engine" \
  "$here/fuzz_data_readers.cpp" \
  "$root/data/Cp1252.cpp" "$root/data/Formations.cpp" "$root/data/Places.cpp" \
  "$root/data/Settings.cpp" "$root/data/TextFile.cpp" \
  "$root/engine/NumberText.cpp" "$root/engine/RuntimeError.cpp" \
  -o "$work/fuzz_data_readers"

# Seeds: a settings file, a place catalogue and a formation catalogue as the
# program writes them (Windows-1252, CR LF), and a few damaged variants.
seed() { printf "$2" > "$work/seeds/$1"; }
seed settings   'Art\r\nBonn\r\n50,7741\r\n7,0878\r\n'
seed settings6  'Alph\r\nK\xf6ln\r\n50,94\r\n6,96\r\nx\r\n\x81\x8d\x8f\x90\x9d\r\n'
seed places     'Bonn\r\n50,7741\r\n7,0878\r\nM\xfcnchen\r\n48,14\r\n11,58\r\nSydney\r\n-33,5\r\n151\r\n'
seed places_lf  'A\n1\n2\nB\n3'
seed objects    '10\r\n40\r\n20\r\n50\r\nKopernikus\r\n9,7\r\n-20,1\r\n3800\r\nRingwall\r\nmit Zentralberg\r\n\r\n1\r\n100\r\n120\r\n100\r\n130\r\nEigenes\r\n\r\n\r\n\r\n\r\n\r\n\r\n2\r\n'
seed objects_odd '120 Rest\r\n5\r\n  7\r\n9x\r\nName\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n'
seed objects_cut '1\r\n2\r\n3\r\n'

"$work/fuzz_data_readers" "$work/corpus" "$work/seeds" \
  -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$work/artifacts/" -print_final_stats=1
