#!/usr/bin/env bash
# Configures and builds Varnock into build/ (after installing what is missing).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVARNOCK_WERROR="${VARNOCK_WERROR:-OFF}"
cmake --build build -j"$(nproc)"
