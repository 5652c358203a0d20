#!/usr/bin/env bash
# Installs everything Varnock needs to build, run and test on Debian 12.
# Only missing packages are installed, so a second run is quick.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev qt6-translations-l10n libqt6svg6
  qt6-qpa-plugins
  libgtest-dev googletest
  fonts-arphic-uming fonts-arphic-ukai fontconfig libfontconfig-dev
  xvfb xauth imagemagick poppler-utils
  clang libclang-rt-dev clang-format
  libcli11-dev nlohmann-json3-dev libcsv-dev
  dpkg-dev file appstream desktop-file-utils lintian man-db
  x11-utils time procps libxcb1-dev
  libzip-dev libexpat1-dev
  python3-docx libreoffice-writer-nogui libreoffice-math-nogui
)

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
