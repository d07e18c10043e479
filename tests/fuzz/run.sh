#!/usr/bin/env bash
# Builds the libFuzzer targets with clang++ (address, undefined and
# float-cast-overflow sanitizers) and runs each on a seed corpus:
#   data_readers     the readers and rewriters of the three data files
#   text_paths       sexagesimal and number texts of any double, the info
#                    box and height panel texts of a fuzzed record
#   ephem_arguments  vorla-ephem's argument parsing and output
#   photo_readers    FITS pictures, the EXIF time and the calibration file
#
#   tests/fuzz/run.sh [seconds per target] [work folder] [target...]
#
# seconds: how long to fuzz each target (default 600); work folder: where the
# programs, the corpora and any crash files go (default build-fuzz in the
# repository). Prints libFuzzer's final statistics per target.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
seconds=${1:-600}
work=${2:-$root/build-fuzz}
shift 2 2>/dev/null || shift $#
targets=${*:-data_readers text_paths ephem_arguments photo_readers}
mkdir -p "$work"

flags="-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined,float-cast-overflow -fno-sanitize-recover=all"
includes="-I$root"
libs="-lcfitsio -lexif"  # the picture readers in data/
data=$(ls "$root"/data/*.cpp)
engine=$(ls "$root"/engine/*.cpp)
app=$(ls "$root"/app/*.cpp)
ephem=$(ls "$root"/tools/ephem/*.cpp | grep -v /main.cpp)

build() { # name, sources...
  name=$1; shift
  [ -x "$work/fuzz_$name" ] && [ -z "$(find "$root/data" "$root/engine" "$root/app" "$root/tools/ephem" "$root/tests/common" "$here" \
    -newer "$work/fuzz_$name" -name '*.[ch]*' | head -1)" ] && return 0
  # shellcheck disable=SC2086
  clang++ $flags $includes "$@" -o "$work/fuzz_$name" $libs
}

seed() { mkdir -p "$work/seeds/$1"; printf -- "$3" > "$work/seeds/$1/$2"; }
# The readers: files as the program writes them, and damaged variants.
seed data_readers settings   'Art\r\nBonn\r\n50,7741\r\n7,0878\r\n'
seed data_readers settings6  'Alph\r\nK\xf6ln\r\n50,94\r\n6,96\r\nx\r\n\x81\x8d\x8f\x90\x9d\r\n'
seed data_readers places     'Bonn\r\n50,7741\r\n7,0878\r\nM\xfcnchen\r\n48,14\r\n11,58\r\nSydney\r\n-33,5\r\n151\r\n'
seed data_readers places_lf  'A\n1\n2\nB\n3'
seed data_readers objects    '10\r\n40\r\n20\r\n50\r\nKopernikus\r\n9,7\r\n-20,1\r\n3800\r\nRingwall\r\nmit Zentralberg\r\n\r\n1\r\n100\r\n120\r\n100\r\n130\r\nEigenes\r\n\r\n\r\n\r\n\r\n\r\n\r\n2\r\n'
seed data_readers objects_odd '120 Rest\r\n5\r\n  7\r\n9x\r\nName\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n'
seed data_readers objects_cut '1\r\n2\r\n3\r\n'
# Measurement logs: the earlier header, the present one, a spreadsheet's LF.
seed data_readers log_earlier '\xef\xbb\xbfDatum;Uhrzeit (MEZ);Ort;Breite des Orts (°);Länge des Orts (°);Formation;β (°);λ (°);Durchgangszeit (s);Höhe klassisch (m);Höhe geometrisch (m);Sonnenhöhe über der Formation (°)\r\n01.01.2004;0:00;"a;b";0;0;Y;0;0;1;1;1;1\r\n'
seed data_readers log_current '\xef\xbb\xbfDatum;Uhrzeit (MEZ);Ort;Breite des Orts (°);Länge des Orts (°);Formation;β (°);λ (°);Durchgangszeit (s);Höhe klassisch (m);Höhe geometrisch (m);Sonnenhöhe über der Formation (°);Hinweis\r\n01.01.2004;0:00;"a\nb";0;0;Y;0;0;1;1;1;1;"=x"\r\n'
seed data_readers log_foreign 'Datum;Uhrzeit\n1.1.2004;0:00\n'
# The texts: a double's 8 bytes, then name, latitude, longitude, height and
# the shadow time.
seed text_paths crater  '\x9a\x99\x99\x99\x99\x99\x23\x40Kopernikus\r\n9,62\r\n-20,08\r\n3760\r\n1,2\r\n'
seed text_paths huge    '\x00\x00\x00\x00\x00\x00\xf0\x7fWeit\r\n1e300\r\n-1e300\r\n\r\n0,5\r\n'
seed text_paths large   '\x00\x05\x00\xa2\x94\x1a\x6d\x42Gross\r\n1,5\r\n2,5\r\n100\r\n2\r\n'
seed text_paths tiny    '\x01\x00\x00\x00\x00\x00\x00\x80Klein\r\n-0,0000001\r\n180\r\nx\r\n5\r\n'
# The photo readers: a selector byte (0 FITS, 1 EXIF, 2 calibration file).
seed photo_readers fits     "\000SIMPLE  =                    T$(printf '%50s')BITPIX  =                    8$(printf '%50s')NAXIS   =                    2$(printf '%50s')NAXIS1  =                    2$(printf '%50s')NAXIS2  =                    2$(printf '%50s')END"
seed photo_readers exif     '\001Exif\000\000II*\000\010\000\000\000\001\000i\207\004\000\001\000\000\000\032\000\000\000\000\000\000\000\001\000\003\220\002\000\024\000\000\000,\000\000\000\000\000\000\0002024:03:17 21:15:07\000'
seed photo_readers sidecar  '\002Vorla-Nusk Fotokalibrierung 1\r\nZeit (UTC)=2024-03-17 20:15:07,25\r\nOrt=50,7;7,1\r\nSpiegel=ja\r\nFormation=Copernicus;1234,5;876,25;9,62;-20,08\r\n'
# The arguments, separated by NUL bytes.
seed ephem_arguments report  '--date\0005.3.2004\000--time\00021:07\000--lat\00050,7741\000--lon\0006,0833\000--place\000Aachen'
seed ephem_arguments json    '--date\00028.3.2004\000--time\00021:30\000--lat\00050\000--lon\0006\000--json\000--shadow\0001,2\000--formation\000Kopernikus'
seed ephem_arguments list    '--list'
seed ephem_arguments at      '--at\000160,140\000--json'
seed ephem_arguments plac_json '--date\0001.1.2000\000--time\0000:30\000--lat\0001\000--lon\0002\000--plac\000--json'
seed ephem_arguments plan    '--date\0005.3.2004\000--time\00021:07\000--lat\00050\000--lon\0006\000--plan\000--formation\000Kopernikus\000--days\0003e1'
seed ephem_arguments place   '--date\0001.1.2000\000--time\0000:00\000--lat\0000\000--lon\0000\000--place\000\377\376\000--json'

status=0
for target in $targets; do
  case $target in
    data_readers)    build data_readers "$here/fuzz_data_readers.cpp" $data $engine ;;
    text_paths)      build text_paths "$here/fuzz_text_paths.cpp" $data $engine $app ;;
    photo_readers)   build photo_readers "$here/fuzz_photo_readers.cpp" $data $engine $app ;;
    ephem_arguments) build ephem_arguments -DVORLA_VERSION=\"fuzz\" "$here/fuzz_ephem_arguments.cpp" $ephem $data $engine $app ;;
    *) echo "unknown target $target" >&2; exit 2 ;;
  esac
  mkdir -p "$work/corpus/$target" "$work/artifacts/$target"
  echo "== $target: $seconds s"
  "$work/fuzz_$target" "$work/corpus/$target" "$work/seeds/$target" \
    -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$work/artifacts/$target/" -print_final_stats=1 2>"$work/$target.log" || status=1
  grep -E '^stat::number_of_executed_units|^stat::new_units_added|^stat::peak_rss_mb|ERROR|property violated|SUMMARY' \
    "$work/$target.log" || true
done
exit $status
