#!/usr/bin/env bash
# Builds the libFuzzer harnesses of the core (clang, address and undefined
# behaviour sanitizers) into build-fuzz, replays the saved regression inputs
# and the seed corpora, then runs each fuzzer for a bounded time: the checks'
# harness that time for every check of the list, each other one once.
#
#   bash scripts/fuzz.sh [SECONDS]     (default: $FUZZ_SECONDS, else 30)
#
# Seeds: tests/fuzz/corpus/<fuzzer>/ (committed, tests/fuzz/make_seeds.sh),
# and those of the shared cases of tests/cases.h written afresh, so that a
# check without committed seeds has its cases. The report and Word harnesses
# take an input as the checks' harness does, and its seeds.
#
# Prints each fuzzer's executions. A crash, sanitizer report or broken
# property fails the run; its input is saved under
# tests/fuzz/regressions/<fuzzer>/ to be committed as a regression case.
set -uo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-${FUZZ_SECONDS:-30}}
case $seconds in
  '' | *[!0-9]*) echo "fuzz.sh: seconds must be a whole number, not '$seconds'" >&2; exit 2 ;;
esac

build=build-fuzz
echo "== fuzz build (clang, libFuzzer, address, undefined) =="
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DVARNOCK_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || exit 1
cmake --build "$build" -j2 || exit 1

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

fuzzers=()
for source in tests/fuzz/*_fuzzer.cpp; do
  fuzzers+=("$(basename "$source" .cpp)")
done

# The shared cases' seeds, one folder per check.
rm -rf "$build/seeds"
"$build/tests/fuzz/varnock_check_seeds" "$build/seeds" || exit 1
checks=$(find "$build/seeds/check_fuzzer" -mindepth 1 -maxdepth 1 -type d | wc -l)

# The folders of a fuzzer's seeds.
seed_dirs() {
  local name=$1 from=$1 d
  case $name in
    report_fuzzer | docx_fuzzer) from=check_fuzzer ;;
  esac
  for d in "tests/fuzz/corpus/$from" "$build/seeds/$from"; do
    [ -d "$d" ] && echo "$d"
  done
}

failed=0

# Copies the inputs libFuzzer left behind into the regression directory.
save_findings() {
  local name=$1 artifacts=$2
  local found=0
  mkdir -p "tests/fuzz/regressions/$name"
  for f in "$artifacts"/crash-* "$artifacts"/leak-* "$artifacts"/timeout-* "$artifacts"/oom-*; do
    [ -e "$f" ] || continue
    cp "$f" "tests/fuzz/regressions/$name/"
    echo "   saved tests/fuzz/regressions/$name/$(basename "$f")"
    found=1
  done
  return $found
}

echo "== replay: regression inputs and seed corpora =="
for name in "${fuzzers[@]}"; do
  dirs=()
  [ -d "tests/fuzz/regressions/$name" ] && dirs+=("tests/fuzz/regressions/$name")
  mapfile -t -O ${#dirs[@]} dirs < <(seed_dirs "$name")
  [ ${#dirs[@]} -gt 0 ] || continue
  log="$build/logs/$name.replay.log"
  mkdir -p "$build/logs"
  # A replayed crash is known already: its copy stays in the build tree.
  mkdir -p "$build/artifacts/$name.replay"
  if "$build/tests/fuzz/$name" -runs=0 -artifact_prefix="$build/artifacts/$name.replay/" \
    "${dirs[@]}" >"$log" 2>&1; then
    echo "$name: $(find "${dirs[@]}" -type f | wc -l) inputs replayed, no crash"
  else
    echo "$name: CRASH while replaying (log: $log)"
    grep -E 'property violated|ERROR|SUMMARY|Running:|^\s+\[' "$log" | head -20
    failed=1
  fi
done

echo "== fuzzing, $seconds s each, the checks' harness $seconds s for each of $checks checks =="
for name in "${fuzzers[@]}"; do
  time=$seconds
  [ "$name" = check_fuzzer ] && time=$((seconds * checks))
  work="$build/corpus/$name"
  artifacts="$build/artifacts/$name"
  log="$build/logs/$name.log"
  rm -rf "$artifacts"
  mkdir -p "$work" "$artifacts" "$build/logs"
  mapfile -t seeds < <(seed_dirs "$name")
  timeout --kill-after=30 $((time + 120)) \
    "$build/tests/fuzz/$name" -max_total_time="$time" -print_final_stats=1 \
    -max_len=4096 -timeout=10 -rss_limit_mb=2048 -dict=tests/fuzz/fields.dict \
    -artifact_prefix="$artifacts/" "$work" "${seeds[@]}" >"$log" 2>&1
  status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  if [ $status -eq 0 ]; then
    echo "$name: ${runs:-?} executions, no crash"
  else
    echo "$name: CRASH after ${runs:-?} executions (exit $status, log: $log)"
    grep -E 'property violated|ERROR|SUMMARY|^\s+\[' "$log" | head -20
    save_findings "$name" "$artifacts" && echo "   (no input was left behind)"
    failed=1
  fi
done

if [ $failed -ne 0 ]; then
  echo "fuzz.sh: FAILED" >&2
  exit 1
fi
echo "fuzz.sh: all fuzzers ran clean"
