#!/usr/bin/env bash
# Installs what Varnock needs on Debian 12: the build set, to build and run
# it (scripts/run.sh), and with --test also the test set, the browser
# edition's toolchain and browser (scripts/test.sh), so that starting the
# desktop program does not pull a gigabyte of toolchain. Only missing
# packages are installed, so a second run is quick.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev qt6-translations-l10n libqt6svg6
  qt6-qpa-plugins
  libgtest-dev googletest
  fonts-arphic-uming fonts-arphic-ukai fonts-inconsolata fonts-liberation2 fontconfig
  libfontconfig-dev
  xvfb xauth imagemagick poppler-utils
  clang libclang-rt-dev clang-format
  libcli11-dev nlohmann-json3-dev libcsv-dev
  dpkg-dev file appstream desktop-file-utils lintian man-db
  x11-utils time procps libxcb1-dev
  libzip-dev libminizip-dev libexpat1-dev
)

# The browser edition: emscripten builds it, with JSZip, pako and
# setimmediate inlined (minified by terser) to pack its Word files; node runs
# its differential test, Chromium with its driver and selenium runs its page
# tests. The Word report is read back by python-docx and pandoc (which reads
# its equations as formulas) and converted by LibreOffice (whose math module
# draws the equations); LibreOffice also shows what a word processor makes of
# the report's clipboard HTML and, driven through python3-uno, what becomes of
# a Word report inserted into a plan. Firefox ESR is the page tests' second
# browser, driven through its own Marionette protocol.
TEST_PACKAGES=(
  emscripten nodejs node-jszip node-pako node-setimmediate terser
  python3 chromium chromium-driver python3-selenium
  python3-docx python3-uno pandoc libreoffice-writer-nogui libreoffice-math-nogui firefox-esr
)

case "${1:-}" in
  "") ;;
  --test) PACKAGES+=("${TEST_PACKAGES[@]}") ;;
  *) echo "usage: install-deps.sh [--test]" >&2; exit 64 ;;
esac

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
