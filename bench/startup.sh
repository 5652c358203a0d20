#!/usr/bin/env bash
# Start-up of Varnock beside an empty Qt Widgets window of the same size
# (bench/minimal_window.cpp), both measured in one run on one Xvfb.
#
#   bash bench/startup.sh [VARNOCK_BINARY]      (default: varnock on PATH, else build/ui/varnock)
#   RUNS=9 bash bench/startup.sh                (runs per program, default 7)
#
# For each program and run it reports
#   mapped       launch -> the main window is mapped (an X MapNotify seen by
#                xev on the root window), which is when it shows on screen;
#   first frame  launch -> the program first copies a painted frame onto its
#                window (bench/first_frame.c, preloaded into both programs);
#   peak RSS     the program's maximum resident set, from /usr/bin/time -v,
#                over start-up plus SETTLE seconds of showing the window;
#   anon RSS     the program's anonymous (private, dirty) resident memory at
#                the end of that span: peak RSS less the pages of the
#                libraries and font files it has mapped;
#   CPU          user + system time over the same span (10 ms steps).
# and the medians side by side. It is a benchmark, not a test: it always
# exits 0 once it has measured.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
runs=${RUNS:-7}
settle=${SETTLE:-1}
varnock=${1:-$(command -v varnock || echo "$repo/build/ui/varnock")}
bench_build=${BENCH_BUILD:-$repo/build-bench}

for tool in Xvfb xev xprop stdbuf /usr/bin/time cmake; do
  command -v "$tool" >/dev/null || { echo "startup.sh: $tool is missing (bash scripts/install-deps.sh)" >&2; exit 1; }
done
[ -x "$varnock" ] || { echo "startup.sh: no varnock program at $varnock" >&2; exit 1; }

echo "== building the minimal window in $bench_build"
cmake -S "$repo/bench" -B "$bench_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$bench_build" >/dev/null
minimal=$bench_build/minimal_window
first_frame=$bench_build/libfirst_frame.so

work=$(mktemp -d)
xvfb_pid=""
xev_pid=""
cleanup() {
  [ -n "$xev_pid" ] && kill "$xev_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# One X server for every run, on the first free display.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "startup.sh: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_LOGGING_RULES QT_MESSAGE_PATTERN QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS

# One watcher of windows being mapped on the root, for the whole run.
mkfifo "$work/events"
stdbuf -oL xev -root -event substructure >"$work/events" &
xev_pid=$!
exec {events}<"$work/events"
sleep 0.3

now_us() { local t=$EPOCHREALTIME; echo "${t/./}"; }

# Drops whatever the watcher reported since the last run.
drain_events() {
  local line
  while read -r -t 0.02 -u "$events" line; do :; done
}

# Ends the program that /usr/bin/time (pid $1) started, and waits for time's
# report. Sets anon to the program's anonymous resident memory just before.
end_program() {
  local child
  anon=""
  child=$(ps -o pid= --ppid "$1" | tr -d ' ' || true)
  if [ -n "$child" ]; then
    anon=$(awk '/^RssAnon:/ {print $2}' "/proc/$child/status" 2>/dev/null || true)
    kill -TERM "$child" 2>/dev/null || true
  fi
  wait "$1" 2>/dev/null || true
}

# measure NAME BINARY TITLE RUN -> "NAME mapped_ms frame_ms rss_kB anon_kB cpu_ms" on stdout
measure() {
  local name=$1 binary=$2 title=$3 run=$4
  local report=$work/time.$name.$run frame_file=$work/frame.$name.$run
  local start mapped="" frame="" line win pid
  drain_events
  start=$(now_us)
  FIRST_FRAME_FILE=$frame_file LD_PRELOAD=$first_frame /usr/bin/time -v -o "$report" "$binary" 2>/dev/null &
  pid=$!
  while read -r -t 20 -u "$events" line; do
    case $line in
      MapNotify*)
        local stamp
        stamp=$(now_us)
        read -r -t 5 -u "$events" line || break
        win=$(sed -n 's/.*window \(0x[0-9a-f]*\),.*/\1/p' <<<"$line")
        if [ -n "$win" ] && xprop -id "$win" WM_NAME 2>/dev/null | grep -q "\"$title\""; then
          mapped=$(( (stamp - start) / 1000 ))
          break
        fi
        ;;
    esac
  done
  sleep "$settle"
  local anon
  end_program "$pid"
  if [ -s "$frame_file" ]; then frame=$(( ($(cut -d' ' -f1 "$frame_file") - start) / 1000 )); fi
  local rss cpu
  rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$report")
  cpu=$(awk -F': ' '/User time/ {u=$2} /System time/ {s=$2} END {printf "%d", (u+s)*1000}' "$report")
  echo "$name ${mapped:-NA} ${frame:-NA} ${rss:-NA} ${anon:-NA} ${cpu:-NA}"
}

echo "== $runs runs each on display $DISPLAY (plus one warm-up each, not counted)"
echo "   varnock: $varnock"
echo "   minimal: $minimal"
measure varnock "$varnock" Varnock 0 >/dev/null
measure minimal "$minimal" Minimal 0 >/dev/null

echo "program mapped_ms first_frame_ms peak_rss_kB anon_rss_kB cpu_ms"
: >"$work/results"
for run in $(seq "$runs"); do
  # Alternate who goes first, so neither always follows the other.
  if [ $((run % 2)) -eq 1 ]; then order="varnock minimal"; else order="minimal varnock"; fi
  for who in $order; do
    if [ "$who" = varnock ]; then bin=$varnock title=Varnock; else bin=$minimal title=Minimal; fi
    measure "$who" "$bin" "$title" "$run" | tee -a "$work/results"
  done
done

# median FILE NAME COLUMN
median() {
  awk -v n="$2" -v c="$3" '$1 == n && $c != "NA" {print $c}' "$1" | sort -n |
    awk '{v[NR] = $1} END {if (NR == 0) print "NA"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (a == "NA" || b == "NA" || b == 0) print "NA"; else printf "%.2f", a / b}'; }

r=$work/results
vm=$(median "$r" varnock 2); mm=$(median "$r" minimal 2)
vf=$(median "$r" varnock 3); mf=$(median "$r" minimal 3)
vr=$(median "$r" varnock 4); mr=$(median "$r" minimal 4)
va=$(median "$r" varnock 5); ma=$(median "$r" minimal 5)
vc=$(median "$r" varnock 6); mc=$(median "$r" minimal 6)

echo
echo "== medians of $runs runs"
printf '%-22s %12s %12s %8s\n' "" varnock minimal ratio
printf '%-22s %9s ms %9s ms %8s\n' "launch to mapped" "$vm" "$mm" "$(ratio "$vm" "$mm")"
printf '%-22s %9s ms %9s ms %8s\n' "launch to first frame" "$vf" "$mf" "$(ratio "$vf" "$mf")"
printf '%-22s %9s kB %9s kB %8s\n' "peak RSS" "$vr" "$mr" "$(ratio "$vr" "$mr")"
printf '%-22s %9s kB %9s kB %8s\n' "anonymous RSS at end" "$va" "$ma" "$(ratio "$va" "$ma")"
printf '%-22s %9s ms %9s ms %8s\n' "CPU (user+sys)" "$vc" "$mc" "$(ratio "$vc" "$mc")"
echo "(budget: varnock within 1.10 x the minimal window in time to mapped, 1.30 x in peak memory)"
