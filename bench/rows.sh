#!/usr/bin/env bash
# Writes the benchmark's rows, one CSV file for every check of
# `varnock-cli --list-checks`, into DIR:
#   bash bench/rows.sh ROWS DIR [CLI]     (CLI default: build/cli/varnock-cli)
# A check with a mix of its own below (mix_CHECK) gets it; any other check a
# plain mix of its options as `varnock-cli CHECK --help` lists them.
set -euo pipefail
rows=$1
dir=$2
cli=${3:-$(dirname "$0")/../build/cli/varnock-cli}
mkdir -p "$dir"

# Rows vary from one to the next, mixing passed, failed and input errors,
# and now and then a quoted field or one with blanks.
mix_lug() {
  awk -v n="$rows" 'BEGIN {
    print "grade,radius,thickness,hole-diameter,cheek-diameter,cheek-thickness,load"
    for (i = 0; i < n; i++)
      printf "%s,%d,%d,%d,%s,%d,%s\n", (i % 3 ? "Q235" : "Q345"), 50 + i % 50, 10 + i % 45,
             30 + i % 20, (i % 7 ? "0" : "\"1,5\""), i % 11, (i % 97 ? (i % 13) "." (i % 10) : "")
  }'
}
mix_weld() {
  awk -v n="$rows" 'BEGIN {
    split("on-plate lapped upright", pos, " "); split("cjp fillet", form, " ")
    print "position,form,load,length,plate-thickness,leg,offset"
    for (i = 0; i < n; i++)
      printf "%s,%s,%d,%d,%d,%d,%s\n", pos[i % 3 + 1], form[int(i / 3) % 2 + 1], 1 + i % 30,
             100 + i % 200, 10 + i % 20, 4 + i % 10, (i % 89 ? 50 + i % 100 : " ")
  }'
}
mix_spreader() {
  awk -v n="$rows" 'BEGIN {
    print "lower-spacing,rope-length,upper-spacing,h1,h2,diameter,wall,load"
    for (i = 0; i < n; i++)
      printf "%d,%d,%d,100,%d,%d,%d,%d\n", 2000 + i % 4000, 2500 + i % 1000, 3000, i % 300,
             159 + i % 120, 4 + i % 10, 1 + i % 12
  }'
}
mix_bolt() {
  awk -v n="$rows" 'BEGIN {
    split("10 12 14 16 18 20 22 24 27 30 33 36 23", size, " ")
    print "case,grade,size,safety-factor,count,load,surfaces"
    for (i = 0; i < n; i++)
      printf "%s,%s,%s,%s,%d,%d,%d\n", (i % 2 ? "tension" : "friction"), (i % 5 ? "8.8S" : "10.9S"),
             size[i % 13 + 1], (i % 4 ? "3" : "2.5"), 1 + i % 12, 1 + i % 40, i % 3
  }'
}
# Half the point-load rows have their loads out of order (p1 beyond the left
# support, p2 and p3 off their spans): each carries its three warnings.
mix_beam() {
  awk -v n="$rows" 'BEGIN {
    print "case,E,I,L1,L2,L3,q,L4,L5,L6,p1,p2,p3,x"
    for (i = 0; i < n; i++)
      printf "%s,206,%d,1000,%d,1000,0.001,%d,%d,2500,1,%d,1,%d\n", (i % 2 ? "uniform" : "point"),
             50000000 + (i % 100) * 1000000, 3000 + i % 2000, (i % 4 ? 500 : 1500 + i % 500),
             2000 + i % 1000, i % 3, i % 7000
  }'
}

# A plain mix: each group of option buttons takes its values in turn, each
# field without a default a number varying from row to row (now and then
# none); fields with a default keep it.
mix_plain() {
  "$cli" "$1" --help | awk -v n="$rows" '
    /^  --details/ { exit }
    /^  --[A-Za-z0-9-]+ / {
      if ($2 != "TEXT") { name[++k] = substr($1, 3); values[k] = $2 }
      else if ($0 ~ /default empty$/) { name[++k] = substr($1, 3); values[k] = "" }
    }
    END {
      for (c = 1; c <= k; c++) printf "%s%s", (c > 1 ? "," : ""), name[c]
      print ""
      for (i = 0; i < n; i++) {
        for (c = 1; c <= k; c++) {
          if (values[c] != "") { m = split(values[c], v, "|"); cell = v[(i + c) % m + 1] }
          else cell = (i % 97 == c ? "" : 1 + (i * (c + 2) + c * 7) % 500)
          printf "%s%s", (c > 1 ? "," : ""), cell
        }
        print ""
      }
    }'
}

mapfile -t checks < <("$cli" --list-checks)
for check in "${checks[@]}"; do
  if declare -F "mix_$check" >/dev/null; then
    "mix_$check" >"$dir/$check.csv"
  else
    mix_plain "$check" >"$dir/$check.csv"
  fi
done
