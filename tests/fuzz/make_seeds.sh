#!/usr/bin/env bash
# Writes the seed corpora in tests/fuzz/corpus/ from the shared cases of
# tests/cases.h (the worked examples and the asymmetric cases) and the edge
# cases below. Run again after changing a seed or a case; the files are
# committed so the fuzz runs need nothing but this tree.
#
#   bash tests/fuzz/make_seeds.sh [BUILD-DIR]   (default: build, configured)
#
# A seed of the checks' harness, in corpus/check_fuzzer/CHECK/, is the byte
# of the check (its place in `varnock-cli --list-checks`), one option byte (as
# two hex digits here) and the field texts separated by NUL bytes, in the
# order of the check's description (the order of its command-line options).
# The report and Word harnesses take the same seeds.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath "${1:-$root/build}")
cd "$root/tests/fuzz"

# The seed programs, and the checks in the order of the list.
cmake --build "$build" --target varnock_check_seeds varnock-cli
mapfile -t checks < <("$build/cli/varnock-cli" --list-checks)

# The place of a check in the list, as a number.
place() {
  local k
  for k in "${!checks[@]}"; do
    if [ "${checks[$k]}" = "$1" ]; then
      echo "$k"
      return
    fi
  done
  echo "make_seeds.sh: no check '$1' in the list" >&2
  exit 1
}

# seed CHECK NAME OPTION-HEX FIELD...
seed() {
  local check=$1 name=$2 option=$3 at
  at=$(place "$check") || exit 1
  shift 3
  mkdir -p "corpus/check_fuzzer/$check"
  {
    printf "\\x$(printf %02x "$at")\\x$option"
    local first=1
    for field in "$@"; do
      [ $first = 1 ] || printf '\0'
      first=0
      printf '%s' "$field"
    done
  } >"corpus/check_fuzzer/$check/$name"
}

# batch NAME CHECK HEADER COLUMNS-HEX PIECES-HEX TEXT: a seed of the CSV batch
# harness, HEADER 1 when the text brings its header (TEXT with printf
# escapes). Its first byte: the check's place in the low three bits and the
# high four, the header in bit 3.
batch() {
  local at
  at=$(place "$2") || exit 1
  mkdir -p corpus/csv_batch_fuzzer
  {
    printf "\\x$(printf %02x $(((at & 7) | $3 << 3 | (at >> 3) << 4)))\\x$4\\x$5"
    printf "$6"
  } >"corpus/csv_batch_fuzzer/$1"
}

# text FUZZER NAME TEXT: a plain text seed (the number harness).
text() {
  mkdir -p "corpus/$1"
  printf '%s' "$3" >"corpus/$1/$2"
}

# double NAME VALUE PLACES: eight bytes of a double, a count of places, then
# the value's text, for the rounding and number-text path.
double() {
  mkdir -p corpus/number_fuzzer
  python3 -c 'import struct,sys; sys.stdout.buffer.write(struct.pack("<d", float(sys.argv[1])) + bytes([int(sys.argv[2])]) + sys.argv[1].encode())' \
    "$2" "$3" >"corpus/number_fuzzer/$1"
}

rm -rf corpus
n=0
for t in ' 12.5 mm' '1 2' '3abc' '-4' '.5' '1.2.3' '1,5' '2e3' 'abc' '' '-' '.' \
         '  7  ' '+7' '7.' '1e3' '1E+03' '7 7' '7mm' '7.5.1' '1e400' '0.001' '1abc' \
         '１２' '0x10' '1e-310' '-0' '1E' '1e+' '5.e2' $'\t3\t' $'1\n2' '2.2e1' \
         '179769313486232e294' '0.000000000000000000001e-300'; do
  n=$((n + 1))
  text number_fuzzer "text$n" "$t"
done
double half 2.5 0
double three_halves 3.5 0
double eighth 0.125 2
double decimal_tie 2.675 2
double minus_point_four -0.4 0
double third 0.3333333333333333 2
double big 1234567890123456 1
double tiny 1e-5 2
double huge 1e300 2

# The shared cases, by a program of the normal build.
"$build/tests/varnock_check_seeds" corpus

# Lifting lug: Combo1, Text2, Text3, Text6, Text7, Text4, Text5, Text8, Text11.
seed lug example_pass 00 Q235 2.5 1.5 60 20 0 0 40 5
seed lug cheek_plates 00 Q235 2.5 1.5 60 20 100 10 40 5
seed lug q345 00 Q345 2.5 1.5 60 25 0 10 40 5
seed lug lower_case_grade 00 q235 2.5 1.5 60 20 0 0 40 5
seed lug thickness_unit 00 Q235 2.5 1.5 60 12abc 0 0 40 5
seed lug empty_load 00 Q235 2.5 1.5 60 20 0 0 40 ''
seed lug hole_too_wide 00 Q235 2.5 1.5 10 16 0.0 ' 0' 40 0
seed lug full_width 00 Q235 '２．５' 1.5 '６０' 20 0 0 40 5
seed lug overflow 00 Q235 2.5 1.5 1e300 1e300 0 0 40 5
seed lug defaults 00
# An allowable load among the largest doubles: Text9 shows 1.79769313486232E+308.
seed lug largest_allowable_load 00 Q235 1.7074036138749138e-09 1.5 1e300 16 0 0 1 0

# Lug weld: option = position (0..2) + 3 * form (0 CJP, 1 fillet);
# Text2, Text1, Text3, Text7, Text4, Text5.
seed weld plate_cjp 00 5 375 200 '' 20 ''
seed weld plate_fillet 03 5 375 200 '' '' 8
seed weld lapped 01 5 375 200 '' '' 8
seed weld lapped_fails 01 20 375 200 '' '' 8
seed weld upright_cjp 02 5 375 200 100 20 ''
seed weld unit_in_length 00 5 375 20mm '' 20 ''
seed weld overflow 02 1e300 375 1e-300 1e300 1e-300 ''

# Spreader beam: Text2, Text3, Text4, Text5, Text7, Text8, Text9, Text10, Text11.
seed spreader bending_fails 00 2.5 5000 3000 3000 100 0 219 8 5
seed spreader no_bending 00 2.5 3000 3000 3000 100 0 219 8 5
seed spreader slender 00 2.5 3000 3000 30000 100 0 219 8 5
seed spreader solid_bar 00 2.5 4000 3000 3000 100 abc 100 50 5
seed spreader flat_triangle 00 2.5 4000 6000 3000 100 0 219 8 5
seed spreader no_load 00 '' 4000 3000 3000 100 3000 219 219 ''

# Bolts: option odd for friction; Combo1, Combo2, Text1, Text2, Text3, Text4.
seed bolt tension 00 8.8S 22 3 4 10 ''
seed bolt friction_fails 01 8.8S 22 3 4 10 1
seed bolt friction_passes 01 10.9S 20 2 8 10 2
seed bolt count_plus_one 00 8.8S 10 3 1 1 ''
seed bolt near_factor 00 8.8S 22 3 1 3.06 ''
seed bolt typed_size 00 8.8S ' 2.2e1 ' 3 2.5 1 abc
seed bolt bad_size 00 8.8S M22 3 4 10 ''
seed bolt bad_grade 01 8.8s 23 3 4 10 0
seed bolt huge 01 10.9S 3 1e-300 1e300 1e300 1e-300

# Beam: option odd for point loads; Text1, Text2, Text4, Text5, Text6, Text3,
# Text7, Text8, Text9, Text11, Text10, Text12, Text13.
seed beam uniform_end 00 206 100000000 1000 4000 1000 0.001 '' '' '' '' '' '' 0
seed beam uniform_span 00 206 100000000 1000 4000 1000 0.001 '' '' '' '' '' '' 2000
seed beam point_mid 01 206 100000000 1000 4000 1000 '' 500 2500 2500 1 2 1 3000
seed beam point_end 01 206 100000000 1000 4000 1000 '' 500 2500 2500 1 2 1 0
seed beam point_no_loads 01 206 100000000 1000 4000 1000 '' 500 2500 2500 0 0 0 6000
seed beam point_out_of_order 01 206 100000000 1000 4000 1000 '' 2000 2500 2500 1 abc ' ' 1500
seed beam x_blank 00 206 100000000 1000 4000 1000 0.001 '' '' '' '' '' '' ' '
seed beam x_outside 00 206 100000000 1000 4000 1000 0.001 '' '' '' '' '' '' 6001
seed beam x_empty 01 206 100000000 1000 4000 1000 '' 500 2500 2500 1 2 1 ''
seed beam fraction_length 00 206 1e8 0.1 0.2 0.3 0.001 '' '' '' '' '' '' 0.6
seed beam huge 01 1e300 1e300 1e300 1e-300 1e300 '' 1e300 1 1 1e300 1 1 1e300

# CSV batches: the check, whether the text brings its header, a column byte
# (a bit per option; 0 for all), a byte for the reader's pieces and record
# limit, then the text.
batch lug_rows lug 0 00 10 'Q235,2.5,1.5,60,20,0,0,40,5.9\n"Q345",3,2,"6\n0",20,"1,5",0,40,5\n'
batch lug_own_header lug 1 00 20 '\xef\xbb\xbfradius,thickness,hole-diameter,load\r\n60,20,40,5.9\r\n\r\n80,20,40,5\r\n'
batch after_quote lug 0 78 05 '60,20,"40"x,5\n60,20,40,5\n'
batch open_quote lug 1 00 40 'radius,load\n60,"5.9\n70,5\n80,"6"\n'
batch carriage_returns lug 1 00 03 'radius,load\r60,5\r\r"6\r0",5\r61,"x"y\r'
batch weld_choices weld 0 03 11 'on-plate,cjp\nlapped,fillet\nupright,x\nUpright,cjp,\n'
batch spreader_rows spreader 0 00 30 '2.5,4000,3000,3000,100,0,219,8,5\n2.5,5000,3000,3000,100,abc,219,8,1e400\n'
batch bolt_rows bolt 0 00 70 'friction,8.8S,22,3,4,10,1\ntension,10.9S,M22,3,4,10,\n'
batch beam_rows beam 0 00 90 'point,206,1e8,1000,4000,1000,,500,2500,2500,1,2,1,3000\nuniform,206,1e8,1000,4000,1000,0.001,,,,,,,6001\n'
batch bad_bytes lug 1 00 02 'load\n\xc3\x28\n5\xff\n'

# Input files: the check's byte (its place in the list), then the file.
input_file() {
  local at
  at=$(place "$2") || exit 1
  mkdir -p corpus/input_file_fuzzer
  { printf "\\x$(printf %02x "$at")"; printf "$3"; } >"corpus/input_file_fuzzer/$1"
}
input_file lug_saved lug '\xef\xbb\xbfgrade,safety-factor,uneven-factor,radius,thickness,cheek-diameter,cheek-thickness,hole-diameter,load\r\nQ235,2.5,1.5,60,20,0,0,40,5.9\r\n'
input_file weld_rows weld 'position,form,load,leg\r\nlapped,cjp,5,8\r\n"upright",fillet,"5\r\n5",9\r\n'
input_file foreign lug 'E,I,x\n206,1e8,0\n'
input_file bolt_choice bolt 'case,size\nfriction,22\nsideways,22\n'
input_file gbk beam 'x\n\xb0\xeb\n'

# Lift files, besides those of the shared cases: a header alone, the faults
# the lift file test names, escapes, and nesting.
lift() {
  mkdir -p corpus/lift_file_fuzzer
  printf '%s' "$2" >"corpus/lift_file_fuzzer/$1"
}
head='{"format": "varnock-lift", "version": 1, '
lift empty_items "$head\"header\": {\"project\": \"扩建\", \"lift\": \"DZ-7\"}, \"items\": []}"
lift bom $'\xef\xbb\xbf'"$head\"items\": [{\"name\": \"A\", \"check\": \"${checks[0]}\"}]}"
lift key_twice "$head\"items\": [{\"name\": \"A\", \"check\": \"${checks[0]}\", \"inputs\": {\"load\": \"1\", \"load\": \"9\"}}]}"
lift unknown_check "$head\"items\": [{\"name\": \"B\", \"check\": \"crane\"}]}"
lift name_twice "$head\"items\": [{\"name\": \"A\", \"check\": \"${checks[0]}\"}, {\"name\": \"A\", \"check\": \"${checks[0]}\"}]}"
lift escapes "$head\"header\": {\"designer\": \"\\u5f20\\u4e09 \\ud83d\\ude00 \\\"\\\\\\u0000\"}, \"items\": [{\"name\": \"\\t\\n\", \"check\": \"${checks[0]}\", \"inputs\": {\"load\": \"\\u0035\\uff0c5\"}}]}"
lift number_not_text "$head\"items\": [{\"name\": \"A\", \"check\": \"${checks[0]}\", \"inputs\": {\"load\": 5e400}}]}"
lift nested "$head\"items\": [[[[[[[[{\"name\": \"A\"}]]]]]]]]}"
lift version_float '{"format": "varnock-lift", "version": 1.0, "items": []}'

