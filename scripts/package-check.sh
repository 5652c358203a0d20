#!/usr/bin/env bash
# Builds the Debian package from a build directory, checks it with lintian,
# installs it on this machine with apt-get, reads both manual pages, and
# starts what it installed: varnock-cli on one lifting lug case and its
# report, and varnock, by its menu entry's command, under Xvfb until its main
# window maps.
#
#   bash scripts/package-check.sh [BUILD_DIR]      (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
bash scripts/install-deps.sh --test
# The package carries the browser edition too.
bash scripts/build-web.sh

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

fail() { echo "package-check: FAILED: $*" >&2; exit 1; }

echo "== building the package from $build"
if [ ! -f "$build/CPackConfig.cmake" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" -j"$(nproc)"
rm -rf "$build/package"
cpack --config "$build/CPackConfig.cmake" -B "$build/package"
debs=("$build"/package/varnock_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one varnock_*.deb in $build/package"
dpkg-deb --info "${debs[0]}"
dpkg-deb --contents "${debs[0]}"

echo "== lintian"
lintian --fail-on error,warning "${debs[0]}" || fail "lintian finds errors or warnings"

echo "== installing it"
# --reinstall: a machine that already has this version gets the new build.
(cd "$build/package" && DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --reinstall ./varnock_*.deb)
dpkg-query -W -f='${Package} ${Version} ${Status}\n' varnock | grep -q 'install ok installed' ||
  fail "varnock is not installed"

desktop=/usr/share/applications/org.quellmark.Varnock.desktop
metainfo=/usr/share/metainfo/org.quellmark.Varnock.metainfo.xml
for f in "$desktop" "$metainfo" /usr/share/icons/hicolor/scalable/apps/org.quellmark.Varnock.svg \
  /usr/share/varnock/varnock.html; do
  [ -f "$f" ] || fail "the package did not install $f"
done
desktop-file-validate "$desktop" || fail "desktop entry not valid"
appstreamcli validate --no-net "$metainfo" || fail "metainfo not valid"

echo "== installed varnock-cli on the worked lifting lug case"
dpkg -L varnock | grep -x '/usr/bin/varnock-cli' >/dev/null || fail "the package has no /usr/bin/varnock-cli"
# Q235, R 60, d 40, t 20, no cheek plates, 5.9 T: shows 6 T but fails.
status=0
output=$(/usr/bin/varnock-cli lug --radius 60 --hole-diameter 40 --thickness 20 --load 5.9) || status=$?
echo "$output"
[ "$status" -eq 1 ] || fail "varnock-cli lug exited $status, expected 1 (failed check)"
grep -q '吊耳强度不合格' <<<"$output" || fail "varnock-cli lug did not give the failed verdict"
# The report renderer is a module varnock-cli finds beside its own path.
report=$(mktemp --suffix=.pdf)
/usr/bin/varnock-cli lug --radius 60 --hole-diameter 40 --thickness 20 --load 5.9 --report "$report" >/dev/null || true
head -c 5 "$report" | grep -q '%PDF-' || fail "installed varnock-cli wrote no report"
rm -f "$report"

echo "== manual pages"
for page in varnock-cli varnock; do
  MANWIDTH=80 man -P cat "$page" 2>/dev/null | grep -q 'SEE ALSO' || fail "man $page shows no manual page"
done
MANWIDTH=80 man -P cat varnock-cli | grep -q -- '--hole-diameter TEXT' ||
  fail "man varnock-cli lists no options of the checks"

echo "== installed varnock under Xvfb, started by its menu entry's command"
exec_line=$(sed -n 's/^Exec=//p' "$desktop" | head -n 1)
# Field codes (%f, %u, ...) stand for files the menu passes; there are none.
command_line=$(sed 's/ *%[fFuUdDnNickvm]//g' <<<"$exec_line")
read -r -a command <<<"$command_line"
program=$(command -v "${command[0]}") || fail "the menu entry's command '${command[0]}' is not on PATH"
[ "$program" = /usr/bin/varnock ] || fail "the menu entry starts $program, not /usr/bin/varnock"

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
export DISPLAY=":$(cat "$work/display")"
mkdir -m 700 "$work/runtime"

env -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/runtime" "${command[@]}" >"$work/app.log" 2>&1 &
app_pid=$!
mapped=""
for _ in $(seq 300); do   # 30 s
  kill -0 "$app_pid" 2>/dev/null || break
  if xwininfo -name Varnock 2>/dev/null | grep -q 'Map State: IsViewable'; then
    mapped=yes
    break
  fi
  sleep 0.1
done
if [ -z "$mapped" ]; then
  cat "$work/app.log" >&2
  fail "the main window \"Varnock\" did not map within 30 s"
fi
xwininfo -name Varnock | sed -n 's/^ *\(Width\|Height\|Map State\)/  \1/p'
kill -0 "$app_pid" 2>/dev/null || fail "varnock ended right after showing its window"
kill "$app_pid" && wait "$app_pid" 2>/dev/null || true
app_pid=""

echo "package-check: passed (built ${debs[0]##*/}, installed it, started varnock-cli and varnock)"
