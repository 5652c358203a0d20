#!/usr/bin/env bash
# varnock-cli batches beside awk, in one run on the same files: for each check
# a CSV file of ROWS varied rows (default 1 000 000) goes through
#   varnock-cli CHECK --csv FILE          and       awk -F, '{print $0 ",x"}' FILE
# both writing to a file, RUNS times each (default 3, alternating); the
# medians of the wall times, their ratio and varnock-cli's peak memory are
# printed. Then the peak memory of a batch holding one 256 MiB record.
#
#   bash bench/cli_bench.sh [BUILD_DIR]          (default build/)
#   ROWS=100000 RUNS=5 bash bench/cli_bench.sh
#
# A benchmark, not a test: it exits 0 once it has measured.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cli=$build/cli/varnock-cli
rows=${ROWS:-1000000}
runs=${RUNS:-3}
for tool in awk /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "cli_bench.sh: $tool is missing (bash scripts/install-deps.sh)" >&2; exit 2; }
done
if [ ! -x "$cli" ]; then
  echo "cli_bench.sh: no $cli: build first (bash scripts/build.sh)" >&2
  exit 2
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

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

# Runs a command with its output to a file; prints "seconds peak-kB".
measure() {
  local out=$1
  shift
  local start end
  start=$(date +%s%N)
  /usr/bin/time -f '%M' -o "$tmp/rss" "$@" >"$out"
  end=$(date +%s%N)
  echo "$(((end - start) / 1000000)) $(cat "$tmp/rss")"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

outcomes() {
  awk -F, 'NR > 1' "$1" | grep -oE ',(passed|failed|input-error|done|bad-row),' | tr -d , |
    sort | uniq -c | awk '{ printf "%s%s %s", sep, $2, $1; sep = ", " }'
}

# Both share the machine with whatever else runs: say how busy it is.
echo "$(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg) before the run"
printf '%-9s %9s %9s %11s %7s %8s   %s\n' check rows "awk ms" "varnock ms" ratio "peak MB" outcomes
for check in lug weld spreader bolt beam; do
  : >"$tmp/awk.times"
  : >"$tmp/cli.times"
  : >"$tmp/cli.rss"
  for _ in $(seq "$runs"); do
    measure "$tmp/awk.out" awk -F, '{print $0 ",x"}' "$tmp/$check.csv" | cut -d' ' -f1 >>"$tmp/awk.times"
    read -r ms kb < <(measure "$tmp/$check.out" "$cli" "$check" --csv "$tmp/$check.csv")
    echo "$ms" >>"$tmp/cli.times"
    echo "$kb" >>"$tmp/cli.rss"
  done
  awk_ms=$(median <"$tmp/awk.times")
  cli_ms=$(median <"$tmp/cli.times")
  rss=$(sort -n "$tmp/cli.rss" | tail -1)
  printf '%-9s %9d %9d %11d %7s %8.1f   %s\n' "$check" "$rows" "$awk_ms" "$cli_ms" \
    "$(awk -v a="$awk_ms" -v c="$cli_ms" 'BEGIN { printf "%.2f", c / (a > 0 ? a : 1) }')" \
    "$(awk -v k="$rss" 'BEGIN { print k / 1024 }')" "$(outcomes "$tmp/$check.out")"
done

# One record of 256 MiB (a quote left open, then a field without line ends)
# between two good rows: peak memory stays bounded by the record limit.
{
  echo "radius,thickness,hole-diameter,load"
  echo "60,20,40,5.8"
  printf '60,20,40,"5.9'
  head -c $((256 << 20)) /dev/zero | tr '\0' '7'
  echo
  echo "80,20,40,5.9"
} >"$tmp/oversized.csv"
read -r ms kb < <(measure "$tmp/oversized.out" "$cli" lug --csv "$tmp/oversized.csv")
printf '\noversized record: %d MiB file, %d ms, peak %.1f MB, outcomes: %s\n' \
  $(($(stat -c %s "$tmp/oversized.csv") >> 20)) "$ms" "$(awk -v k="$kb" 'BEGIN { print k / 1024 }')" \
  "$(outcomes "$tmp/oversized.out")"
echo "load average $(cut -d' ' -f1-3 /proc/loadavg) after the run"
