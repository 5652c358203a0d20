#!/usr/bin/env bash
# Writes what varnock-cli shows for a fixed set of cases into OUT_DIR, for
# comparing two builds byte for byte (`diff -r`): --details and --json of
# the worked examples, cases in which every input differs from every other,
# input errors and fields read by their leading value; the text of each
# worked example's calculation report; and the batch output on the
# benchmark's rows.
#
#   bash scripts/snapshot-outputs.sh BUILD_DIR OUT_DIR [ROWS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
out=$2
rows=${3:-20000}
cli=$build/cli/varnock-cli
mkdir -p "$out"

# A case a line: its name, "report" when its calculation report is written
# too, then varnock-cli's arguments.
cases() {
  cat <<'CASES'
lug_example report lug --radius 60 --thickness 20 --hole-diameter 40 --load 5.9
lug_cheeks report lug --grade Q345 --safety-factor 2.8 --uneven-factor 1.6 --radius 83 --thickness 27 --cheek-diameter 151 --cheek-thickness 19 --hole-diameter 46 --load 31.2
lug_bad_grade - lug --grade Q390 --radius 60 --thickness 20 --hole-diameter 40 --load 5.9
lug_bad_load - lug --radius 60 --thickness 20 --hole-diameter 40 --load 5，9
lug_k1_negative - lug --uneven-factor -1.5 --radius 60 --thickness 20 --hole-diameter 40 --load 5.9
weld_example report weld --position upright --form fillet --load 5 --length 200 --leg 8 --offset 100
weld_on_plate_cjp report weld --load 7.3 --tensile-strength 410 --length 236 --offset 118 --plate-thickness 22 --leg 9
weld_on_plate_fillet report weld --load 7.3 --tensile-strength 410 --length 236 --offset 118 --plate-thickness 22 --leg 9 --form fillet
weld_lapped report weld --load 7.3 --tensile-strength 410 --length 236 --offset 118 --plate-thickness 22 --leg 9 --position lapped
weld_upright_cjp report weld --load 7.3 --tensile-strength 410 --length 236 --offset 118 --plate-thickness 22 --leg 9 --position upright
weld_failed report weld --load 70 --length 100 --plate-thickness 10
weld_empty_leg report weld --form fillet --load 5 --length 200
spreader_example report spreader --lower-spacing 4000 --rope-length 3000 --upper-spacing 3000 --h1 100 --diameter 219 --wall 8 --load 5
spreader_bending report spreader --safety-factor 2.6 --rope-length 3100 --upper-spacing 2900 --h1 140 --h2 35 --diameter 245 --wall 9 --load 6.5 --lower-spacing 4300
spreader_axial report spreader --safety-factor 2.6 --rope-length 3100 --upper-spacing 2900 --h1 140 --h2 35 --diameter 245 --wall 9 --load 6.5 --lower-spacing 2950
spreader_leading - spreader --lower-spacing 4000mm --rope-length 3000 --upper-spacing 3000 --h1 100 --diameter 219 --wall 8 --load 5，5
spreader_infinite - spreader --lower-spacing 4000 --rope-length 3000 --upper-spacing 3000 --h1 100 --diameter 219 --wall 8 --load 1e400
bolt_example report bolt --count 4 --load 30
bolt_tension report bolt --grade 10.9S --size 27 --safety-factor 3.7 --count 5 --load 31 --surfaces 3
bolt_friction report bolt --grade 10.9S --size 27 --safety-factor 3.7 --count 5 --load 31 --surfaces 3 --case friction
bolt_bad_size - bolt --size 23 --count 4 --load 30
bolt_no_surfaces - bolt --case friction --count 4 --load 30
bolt_count_fraction - bolt --count 2.5 --load 10
beam_example report beam --E 206 --I 100000000 --L1 1000 --L2 4000 --L3 1000 --q 0.001 --x 3000
beam_uniform report beam --E 195 --I 53000000 --L1 1300 --L2 4700 --L3 900 --q 0.0023 --L4 600 --L5 2900 --L6 2600 --p1 1.7 --p2 3.1 --p3 2.3 --x 3100 --case uniform
beam_point report beam --E 195 --I 53000000 --L1 1300 --L2 4700 --L3 900 --q 0.0023 --L4 600 --L5 2900 --L6 2600 --p1 1.7 --p2 3.1 --p3 2.3 --x 3100 --case point
beam_point_disordered report beam --case point --E 206 --I 100000000 --L1 1000 --L2 4000 --L3 1000 --L4 2000 --L5 500 --L6 500 --p1 1 --p2 1 --p3 1 --x 3000
beam_x_outside - beam --E 206 --I 100000000 --L1 1000 --L2 4000 --L3 1000 --q 0.001 --x 9000
beam_x_empty - beam --E 206 --I 100000000 --L1 1000 --L2 4000 --L3 1000 --q 0.001 --x ""
CASES
}

while read -r name _ line; do
  eval "set -- $line"
  for mode in "" --details --json; do
    status=0
    "$cli" "$@" $mode >"$out/$name${mode:+.${mode#--}}.out" 2>"$out/$name${mode:+.${mode#--}}.err" || status=$?
    echo "$status" >>"$out/$name${mode:+.${mode#--}}.out"
  done
done < <(cases)

# The reports of the cases so marked, as text.
while read -r name report line; do
  [ "$report" = report ] || continue
  eval "set -- $line"
  pdf=$(mktemp -u --suffix=.pdf)
  "$cli" "$@" --report "$pdf" --project 工程 --lift L-1 --designer 甲 --checker 乙 >/dev/null 2>&1 || true
  if [ -s "$pdf" ]; then
    # The date changes from day to day; the rest must not.
    pdftotext -layout "$pdf" - | sed -E 's/[0-9]{4}-[0-9]{2}-[0-9]{2}/DATE/g' >"$out/$name.report.txt"
  fi
  rm -f "$pdf"
done < <(cases)

rowdir=$(mktemp -d)
trap 'rm -rf "$rowdir"' EXIT
bash bench/rows.sh "$rows" "$rowdir" "$cli"
for csv in "$rowdir"/*.csv; do
  check=$(basename "$csv" .csv)
  "$cli" "$check" --csv "$csv" >"$out/batch_$check.csv" || true
done
