#!/usr/bin/env bash
# Builds Varnock, desktop and browser editions, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --test
bash scripts/build.sh
bash scripts/build-web.sh
ctest --test-dir build --output-on-failure -j"$(nproc)"
