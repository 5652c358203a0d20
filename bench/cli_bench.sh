#!/usr/bin/env bash
# varnock-cli batches beside awk, in one run on the same files: for each check
# a CSV file of ROWS varied rows (default 1 000 000) goes through
#   varnock-cli CHECK --csv FILE          and       awk -F, '{print $0 ",x"}' FILE
# both writing to a file, RUNS times each (default 3, alternating); the
# medians of the wall times, their ratio and varnock-cli's peak memory are
# printed (budget: within 3 x awk for every check). Then the peak memory of a
# batch holding one 256 MiB record.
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

bash bench/rows.sh "$rows" "$tmp" "$cli"
mapfile -t checks < <("$cli" --list-checks)
for check in "${checks[@]}"; do
  if [ ! -s "$tmp/$check.csv" ]; then
    echo "cli_bench.sh: bench/rows.sh wrote no rows for the check '$check'" >&2
    exit 2
  fi
done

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
for check in "${checks[@]}"; do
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
