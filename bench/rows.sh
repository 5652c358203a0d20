#!/usr/bin/env bash
# Writes the benchmark's rows, one CSV file per check, into DIR:
#   bash bench/rows.sh ROWS DIR
# Rows are hand-made per check; cli_bench.sh stops at a check without a mix
# of its own here.
set -euo pipefail
rows=$1
dir=$2
mkdir -p "$dir"
tmp=$dir
# Rows vary from one to the next, mixing passed, failed and input errors,
# and now and then a quoted field or one with blanks.
awk -v n="$rows" 'BEGIN {
  print "grade,radius,thickness,hole-diameter,cheek-diameter,cheek-thickness,load"
  for (i = 0; i < n; i++)
    printf "%s,%d,%d,%d,%s,%d,%s\n", (i % 3 ? "Q235" : "Q345"), 50 + i % 50, 10 + i % 45,
           30 + i % 20, (i % 7 ? "0" : "\"1,5\""), i % 11, (i % 97 ? (i % 13) "." (i % 10) : "")
}' >"$tmp/lug.csv"
awk -v n="$rows" 'BEGIN {
  split("on-plate lapped upright", pos, " "); split("cjp fillet", form, " ")
  print "position,form,load,length,plate-thickness,leg,offset"
  for (i = 0; i < n; i++)
    printf "%s,%s,%d,%d,%d,%d,%s\n", pos[i % 3 + 1], form[int(i / 3) % 2 + 1], 1 + i % 30,
           100 + i % 200, 10 + i % 20, 4 + i % 10, (i % 89 ? 50 + i % 100 : " ")
}' >"$tmp/weld.csv"
awk -v n="$rows" 'BEGIN {
  print "lower-spacing,rope-length,upper-spacing,h1,h2,diameter,wall,load"
  for (i = 0; i < n; i++)
    printf "%d,%d,%d,100,%d,%d,%d,%d\n", 2000 + i % 4000, 2500 + i % 1000, 3000, i % 300,
           159 + i % 120, 4 + i % 10, 1 + i % 12
}' >"$tmp/spreader.csv"
awk -v n="$rows" 'BEGIN {
  split("10 12 14 16 18 20 22 24 27 30 33 36 23", size, " ")
  print "case,grade,size,safety-factor,count,load,surfaces"
  for (i = 0; i < n; i++)
    printf "%s,%s,%s,%s,%d,%d,%d\n", (i % 2 ? "tension" : "friction"), (i % 5 ? "8.8S" : "10.9S"),
           size[i % 13 + 1], (i % 4 ? "3" : "2.5"), 1 + i % 12, 1 + i % 40, i % 3
}' >"$tmp/bolt.csv"
awk -v n="$rows" 'BEGIN {
  print "case,E,I,L1,L2,L3,q,L4,L5,L6,p1,p2,p3,x"
  for (i = 0; i < n; i++)
    printf "%s,206,%d,1000,%d,1000,0.001,500,%d,2500,1,%d,1,%d\n", (i % 2 ? "uniform" : "point"),
           50000000 + (i % 100) * 1000000, 3000 + i % 2000, 2000 + i % 1000, i % 3, i % 7000
}' >"$tmp/beam.csv"

